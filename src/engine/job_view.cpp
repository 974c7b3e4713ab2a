/*
 * Forwards progress counts to the view and formats their percentage.
 */
#include "engine/job_view.h"

#include <cmath>

namespace kx {

std::string ProgressStep::percent_text() const {
    if (file_size == 0) return "0";
    double percent = static_cast<double>(count) / static_cast<double>(file_size) * 100.0;
    // llround rounds halves up: 1 of 8 bytes gives 12.5, shown as "13".
    return std::to_string(std::llround(percent));
}

void counter_all(JobView& view, std::uint64_t count, std::uint64_t file_size) {
    view.show_progress(ProgressStep{count, file_size});
}

}  // namespace kx
