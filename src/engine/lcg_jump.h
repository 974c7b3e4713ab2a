#pragma once

#include <cstdint>

namespace kx::lcg {

// The program's generator steps seed := seed * multiplier + increment (mod 2^32).
inline constexpr std::uint32_t multiplier = 134'775'813u;
inline constexpr std::uint32_t increment = 1u;

// m steps of the generator folded into one: seed := seed * mul + add.
struct Jump {
    std::uint32_t mul;
    std::uint32_t add;

    constexpr std::uint32_t operator()(std::uint32_t seed) const { return seed * mul + add; }
};

// The jump over `steps` steps, built by repeated squaring so that it costs
// O(log steps) even for long jumps.
constexpr Jump jump(std::uint64_t steps) {
    Jump total{1u, 0u};                     // no step at all
    Jump power{multiplier, increment};      // 1, 2, 4, ... steps
    while (steps != 0) {
        if (steps & 1u) total = {total.mul * power.mul, total.add * power.mul + power.add};
        power = {power.mul * power.mul, power.add * power.mul + power.add};
        steps >>= 1;
    }
    return total;
}

// The draw in 0..n-1 that a seed yields: the high word of seed * n.
constexpr std::uint32_t draw_of(std::uint32_t seed, std::uint32_t n) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
}

}  // namespace kx::lcg
