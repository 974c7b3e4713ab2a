#include "band_table.h"

#include <stdexcept>

namespace kx {

void BandTable::build(std::uint32_t width) {
    // Every limit must stay below 2^32 so that products compare exactly.
    if (width == 0 || width > 0xFFFFFFFFu / 256u) throw std::invalid_argument("band width out of range");
    width_ = width;
}

}  // namespace kx
