#pragma once

#include "engine/pattern.h"

#include <cstdint>
#include <vector>

namespace kx {

// The patterns an analysis has seen since its last clearing. A pattern counts
// as repeated when it equals one already held, and a pattern of four blanks
// always does (it meets a slot not filled yet). The window is cleared while
// its 5250th pattern is handled, and then every 5248 patterns.
//
// The slots hold distinct patterns and never four blanks, so a hash set
// answers what a search of the slots in order would answer.
class AnalysisWindow {
public:
    static constexpr std::uint32_t clear_at = 5250;
    static constexpr std::uint32_t count_after_clear = 2;

    AnalysisWindow();

    // Handles the next pattern; true when it repeats one in the window.
    bool add(const Pattern& pattern);

private:
    bool contains_or_insert(std::uint32_t value);
    void clear();

    std::uint32_t window_count_ = 0;
    std::vector<std::uint32_t> table_;  // open addressing; 0 marks a free place
    bool holds_zero_ = false;           // the pattern 0,0,0,0 cannot use the marker
};

}  // namespace kx
