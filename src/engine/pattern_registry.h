#pragma once

#include "engine/pattern.h"

#include <array>
#include <cstdint>

namespace kx {

// Remembers the patterns written lately so that none is written twice within
// a window of 1003 patterns. Slots are numbered from 1; `count` names the slot
// to fill next.
class PatternRegistry {
public:
    static constexpr int slot_count = 1004;

    PatternRegistry() { clear(); }

    // All slots four blanks, count 1.
    void clear();
    // Count back to 1; the slots keep their contents until overwritten.
    void restart();

    // `register_pattern`: true (a repeat) when the candidate equals one of
    // slots 1..count, the slot about to be filled included; otherwise it is
    // stored in slot `count`. A full registry is cleared first.
    bool register_pattern(const Pattern& candidate);

    int count() const { return count_; }
    Pattern slot(int number) const;

private:
    // Slots 1..count-1 hold distinct values (each was checked against them
    // when stored), so a hash set of them answers the search over those
    // slots; slot `count` may hold an old value and is compared directly.
    bool filled_slots_hold(std::uint32_t value) const;
    void remember_filled(std::uint32_t value);
    void forget_filled() { index_.fill(free_place); }

    static constexpr std::size_t index_size = 4096;  // a power of two, four times the window
    static constexpr std::uint64_t free_place = ~std::uint64_t{0};

    std::array<std::uint32_t, slot_count + 1> slot_{};  // index 0 unused
    std::array<std::uint64_t, index_size> index_{};
    int count_ = 1;
};

}  // namespace kx
