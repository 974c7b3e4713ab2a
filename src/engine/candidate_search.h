#pragma once

#include "engine/pattern.h"

#include <cstdint>

namespace kx {

// The band to hit and the byte range candidates are drawn from.
struct SearchBand {
    std::uint32_t low;
    std::uint32_t high;
    std::uint32_t char_base;
    std::uint32_t char_span;
};

// True when some candidate can land in the band (the smallest and largest
// possible products do not both miss it on one side).
bool band_reachable(const SearchBand& band);

// Walks the generator's candidates from `seed`: each candidate takes eight
// draws, Draw(32000), c1, Draw(3200), c2, Draw(1229), c3, Draw(729), c4, with
// ci = char_base + Draw(char_span). Returns the first candidate whose product
// lies in the band and leaves `seed` after its last draw. The band must be
// reachable.
Pattern find_candidate_plain(std::uint32_t& seed, const SearchBand& band);

// The same search, faster; returns exactly what find_candidate_plain returns.
Pattern find_candidate(std::uint32_t& seed, const SearchBand& band);

}  // namespace kx
