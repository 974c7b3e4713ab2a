/*
 * Builds a BandTable for one width, rejecting 0 and widths whose 256 bands would pass 32 bits; for
 * widths of at least 65,536 it stores each bucket's first code.
 */
#include "engine/band_table.h"

#include <stdexcept>

namespace kx {

void BandTable::build(std::uint32_t width) {
    // Every limit must stay below 2^32 so that products compare exactly.
    if (width == 0 || width > 0xFFFFFFFFu / 256u) throw std::invalid_argument("band width out of range");
    if (width == width_) return;
    width_ = width;
    bucket_first_code_.clear();
    if (width < (1u << bucket_bits)) return;
    const std::uint32_t buckets = ((top() - 1) >> bucket_bits) + 1;
    bucket_first_code_.resize(buckets);
    for (std::uint32_t b = 0; b < buckets; ++b)
        bucket_first_code_[b] = static_cast<std::uint8_t>((b << bucket_bits) / width);
}

}  // namespace kx
