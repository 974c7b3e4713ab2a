/*
 * Keeps a window of recent patterns. slot_ holds them in order, while index_ is an open-addressing
 * hash set of slots 1..count-1 that answers membership without scanning up to 1003 slots.
 */
#include "engine/pattern_registry.h"

namespace kx {
namespace {

std::size_t place_of(std::uint32_t value, std::size_t size) {
    // The shift leaves the top 12 bits, one of 4096 places; the mask keeps that within a size of
    // 4096.
    return static_cast<std::size_t>((value * 0x9E3779B1u) >> 20) & (size - 1);
}

}  // namespace

void PatternRegistry::clear() {
    slot_.fill(pack(blank_pattern));
    forget_filled();
    count_ = 1;
}

void PatternRegistry::restart() {
    forget_filled();
    count_ = 1;
}

bool PatternRegistry::filled_slots_hold(std::uint32_t value) const {
    for (std::size_t i = place_of(value, index_size);; i = (i + 1) & (index_size - 1)) {
        // The loop ends because at most 1003 of 4096 places are filled. free_place, with all 64
        // bits set, never equals a 32-bit value.
        if (index_[i] == free_place) return false;
        if (index_[i] == value) return true;
    }
}

void PatternRegistry::remember_filled(std::uint32_t value) {
    std::size_t i = place_of(value, index_size);
    while (index_[i] != free_place) i = (i + 1) & (index_size - 1);
    index_[i] = value;
}

bool PatternRegistry::register_pattern(const Pattern& candidate) {
    // After slot 1003 is filled, count is 1004, so the next call clears everything and fills slot
    // 1.
    if (count_ >= slot_count) clear();
    const std::uint32_t value = pack(candidate);
    if (slot_[count_] == value || filled_slots_hold(value)) return true;
    slot_[count_++] = value;
    remember_filled(value);
    return false;
}

Pattern PatternRegistry::slot(int number) const {
    Pattern p;
    std::memcpy(p.data(), &slot_[number], p.size());
    return p;
}

}  // namespace kx
