#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
        return code_of(product - 1);
    }

private:
    // The code of the 0-based product `offset` = product - 1. Bands at least
    // as wide as a bucket let a bucket start at most one band boundary, so a
    // lookup and one comparison replace the division.
    std::uint8_t code_of(std::uint32_t offset) const {
        if (bucket_first_code_.empty()) return static_cast<std::uint8_t>(offset / width_);
        std::uint32_t code = bucket_first_code_[offset >> bucket_bits];
        return static_cast<std::uint8_t>(code + (offset >= (code + 1) * width_ ? 1 : 0));
    }

    static constexpr unsigned bucket_bits = 16;
    std::uint32_t width_ = 0;
    std::vector<std::uint8_t> bucket_first_code_;
};

// `decode_pattern`: the code of a 4-byte pattern under the given table.
inline std::optional<std::uint8_t> decode_pattern(const BandTable& bands, const std::uint8_t* pattern) {
    return bands.decode(pattern);
}

}  // namespace kx
