#include "pattern_registry.h"

namespace kx {

void PatternRegistry::clear() {
    slot_.fill(pack(blank_pattern));
    count_ = 1;
}

bool PatternRegistry::register_pattern(const Pattern& candidate) {
    if (count_ >= slots) clear();
    const std::uint32_t value = pack(candidate);
    bool seen = false;
    // No early exit: the plain loop vectorises and the window is small.
    for (int i = 1; i <= count_; ++i) seen |= slot_[i] == value;
    if (seen) return true;
    slot_[count_++] = value;
    return false;
}

Pattern PatternRegistry::slot(int number) const {
    Pattern p;
    std::memcpy(p.data(), &slot_[number], p.size());
    return p;
}

}  // namespace kx
