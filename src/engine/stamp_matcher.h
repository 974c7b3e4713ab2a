#pragma once

#include "engine/message_format.h"

#include <cstddef>
#include <cstdint>

namespace kx {

// Finds the first `length` characters of the start stamp in a byte stream.
// Matching is contiguous and restarts plainly: a byte that breaks a partial
// match is compared with the stamp's first character, so "<<<<KX..." is not
// recognised as a stamp.
class StampMatcher {
public:
    explicit StampMatcher(std::size_t length) : length_(length) {}

    // Feeds one byte; true once the stamp's first `length` characters are matched.
    bool feed(std::uint8_t byte) {
        if (byte == static_cast<std::uint8_t>(format::start_stamp[matched_])) {
            ++matched_;
        } else {
            matched_ = byte == static_cast<std::uint8_t>(format::start_stamp[0]) ? 1 : 0;
        }
        return matched_ == length_;
    }

private:
    std::size_t length_;
    std::size_t matched_ = 0;
};

}  // namespace kx
