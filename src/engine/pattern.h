#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace kx {

// Four bytes that encode one code through the product of their values.
using Pattern = std::array<std::uint8_t, 4>;

inline std::uint32_t pack(const Pattern& p) {
    std::uint32_t value;
    std::memcpy(&value, p.data(), sizeof value);
    return value;
}

inline constexpr Pattern blank_pattern{' ', ' ', ' ', ' '};

}  // namespace kx
