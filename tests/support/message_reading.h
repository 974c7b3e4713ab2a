#pragma once

#include "engine/band_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kx::test {

// Decodes `count` patterns laid out from `offset` in lines of 19 patterns and
// CR LF, as every block of a message is.
std::vector<std::optional<std::uint8_t>> decode_block(const std::string& message, std::size_t offset,
                                                      std::size_t count, const BandTable& bands);

// The codes of `count` block patterns, failing the test where one decodes to nothing.
std::vector<int> block_codes(const std::string& message, std::size_t offset, std::size_t count,
                             const BandTable& bands);

}  // namespace kx::test
