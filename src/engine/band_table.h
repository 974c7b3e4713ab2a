#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kx {

// The 256 bands of one variant: code i owns the products i*W+1 .. (i+1)*W.
class BandTable {
public:
    explicit BandTable(std::uint32_t width = 4'700'000) { build(width); }
    void build(std::uint32_t width);

    std::uint32_t width() const { return width_; }
    std::uint32_t low(int code) const { return code * width_ + 1; }
    std::uint32_t high(int code) const { return (code + 1) * width_; }
    std::uint32_t top() const { return 256 * width_; }

    // The code whose band holds the product of the four bytes, or none for a
    // product of 0 or above the top band.
    std::optional<std::uint8_t> decode(const std::uint8_t* pattern) const {
        std::uint32_t product = static_cast<std::uint32_t>(pattern[0]) * pattern[1] * pattern[2] * pattern[3];
        if (product == 0 || product > top()) return std::nullopt;
        return static_cast<std::uint8_t>((product - 1) / width_);
    }

private:
    std::uint32_t width_ = 0;
};

// `decode_pattern`: the code of a 4-byte pattern under the given table.
inline std::optional<std::uint8_t> decode_pattern(const BandTable& bands, const std::uint8_t* pattern) {
    return bands.decode(pattern);
}

}  // namespace kx
