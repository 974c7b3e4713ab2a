/*
 * Seeds the generator from a clock, but does not reseed while the reading is unchanged.
 */
#include "engine/random.h"

#include "platform/clock.h"

#include <utility>

namespace kx {

Random::Random(Clock clock) : clock_(std::move(clock)) {}

Random::Random() : Random(milliseconds_since_midnight_utc) {}

void Random::seed_from_clock() {
    std::uint32_t reading = clock_();
    // The first call always seeds, whatever the reading.
    if (seeded_ && reading == last_reading_) return;
    state_ = reading;
    last_reading_ = reading;
    seeded_ = true;
}

}  // namespace kx
