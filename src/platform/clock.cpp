/*
 * Reads the system clock once and returns the milliseconds elapsed in the current UTC day.
 */
#include "platform/clock.h"

#include <chrono>

namespace kx {

std::uint32_t milliseconds_since_midnight_utc() {
    using namespace std::chrono;
    auto now = time_point_cast<milliseconds>(system_clock::now());
    auto since_midnight = now - floor<days>(now);
    return static_cast<std::uint32_t>(since_midnight.count());
}

}  // namespace kx
