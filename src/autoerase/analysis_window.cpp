#include "autoerase/analysis_window.h"

#include <algorithm>

namespace kx {
namespace {

constexpr std::size_t table_size = 16384;  // a power of two, three times the window: short probes

std::size_t slot_of(std::uint32_t value) { return (value * 0x9E3779B1u) >> (32 - 14); }
static_assert(table_size == std::size_t{1} << 14);

}  // namespace

AnalysisWindow::AnalysisWindow() : table_(table_size, 0) {}

void AnalysisWindow::clear() {
    std::fill(table_.begin(), table_.end(), 0u);
    holds_zero_ = false;
}

bool AnalysisWindow::contains_or_insert(std::uint32_t value) {
    if (value == 0) {
        bool seen = holds_zero_;
        holds_zero_ = true;
        return seen;
    }
    for (std::size_t i = slot_of(value);; i = (i + 1) & (table_size - 1)) {
        if (table_[i] == value) return true;
        if (table_[i] == 0) {
            table_[i] = value;
            return false;
        }
    }
}

bool AnalysisWindow::add(const Pattern& pattern) {
    ++window_count_;
    const std::uint32_t value = pack(pattern);
    const bool blank = pattern == blank_pattern;
    // Look up first; store only a fresh pattern, after a clearing if one is due.
    bool repeated = blank;
    if (!blank) {
        repeated = contains_or_insert(value);
    }
    if (window_count_ == clear_at) {
        clear();
        window_count_ = count_after_clear;
        if (!repeated) contains_or_insert(value);
    }
    return repeated;
}

}  // namespace kx
