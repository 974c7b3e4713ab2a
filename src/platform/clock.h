#pragma once

#include <cstdint>

namespace kx {

// Milliseconds since midnight UTC of the system clock:
// ((hour * 60 + minute) * 60 + second) * 1000 + millisecond.
std::uint32_t milliseconds_since_midnight_utc();

}  // namespace kx
