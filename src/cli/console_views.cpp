/*
 * Shows a job's messages and progress on standard error. say prints one line, turning text that is
 * not valid UTF-8 from Windows-1252 first. ConsoleJobView draws a one-line bar only when standard
 * error is a terminal. It redraws at most every 100 ms, and only when the percent text changes. It
 * blanks the bar before any message, so the two never share a line.
 */
#include "cli/console_views.h"

#include "platform/windows1252.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace kx::cli {
namespace {

constexpr int bar_width = 40;
constexpr auto redraw_interval = std::chrono::milliseconds(100);

}  // namespace

void say(const std::string& text) {
    // Messages are Windows-1252 bytes, like the phrases they may quote.
    std::string line = is_valid_utf8(text) ? text : from_windows1252(text);
    std::fprintf(stderr, "%s\n", line.c_str());
}

ConsoleJobView::ConsoleJobView() : bar_(::isatty(STDERR_FILENO) == 1) {}

ConsoleJobView::~ConsoleJobView() { end_progress(); }

void ConsoleJobView::show_progress(const ProgressStep& step) {
    if (!bar_) return;
    auto now = std::chrono::steady_clock::now();
    if (now < next_draw_) return;
    next_draw_ = now + redraw_interval;
    std::string percent = step.percent_text();
    if (percent == last_percent_ && bar_shown_) return;
    last_percent_ = percent;
    // Filled cells are the share done: a count of 50 of a file_size of 200 gives 50*40/200 = 10
    // cells. A file_size of 0 shows none, and min caps the bar at 40.
    int filled = step.file_size == 0 ? 0 : static_cast<int>(std::min<std::uint64_t>(step.count * bar_width / step.file_size, bar_width));
    std::fprintf(stderr, "\r[%s%s] %3s%% %llu", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(bar_width - filled), ' ').c_str(), percent.c_str(),
                 static_cast<unsigned long long>(step.count));
    std::fflush(stderr);
    bar_shown_ = true;
}

void ConsoleJobView::end_progress() {
    if (!bar_shown_) return;
    std::fprintf(stderr, "\r%*s\r", bar_width + 24, "");
    std::fflush(stderr);
    bar_shown_ = false;
}

void ConsoleJobView::show_access_denied() {
    end_progress();
    say("ACCESS DENIED!!!!");
}

void ConsoleJobView::show_message(BoxKind, const std::string& text) {
    end_progress();
    say(text);
}

}  // namespace kx::cli
