#pragma once

#include <cstdint>
#include <functional>

namespace kx {

// The program's one random-number generator: a 32-bit linear congruential
// generator seeded from the time of day.
class Random {
public:
    static constexpr std::uint32_t multiplier = 134'775'813u;

    using Clock = std::function<std::uint32_t()>;
    // `clock` gives milliseconds since midnight UTC; tests pass their own.
    explicit Random(Clock clock);
    Random();

    // Seeds from the clock. When the clock still shows the reading of the last
    // seeding, the generator goes on from where it is: starting the same
    // sequence again would only meet the same candidates again.
    void seed_from_clock();

    // Draws a number in 0..n-1 and advances the seed by one step.
    std::uint32_t draw(std::uint32_t n) {
        state_ = state_ * multiplier + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * n) >> 32);
    }

    std::uint32_t state() const { return state_; }
    // Sets the seed itself, as a clock seeding would, but without a clock reading.
    void set_state(std::uint32_t seed) { state_ = seed; }

private:
    Clock clock_;
    std::uint32_t state_ = 0;
    std::uint32_t last_reading_ = 0;
    bool seeded_ = false;
};

}  // namespace kx
