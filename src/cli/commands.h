#pragma once

#include "cli/options.h"

namespace kx::cli {

// Exit statuses.
namespace status {
inline constexpr int done = 0;
inline constexpr int wrong_phrase = 1;
inline constexpr int usage = 2;
inline constexpr int refused = 3;
inline constexpr int io_error = 4;
// analyze: the message has so many repeated patterns that the analysis
// warned "this is too to high, ...".
inline constexpr int too_many_repeats = 5;
}  // namespace status

// Runs the sub-command; returns the exit status.
int run_command(const Options& options);

}  // namespace kx::cli
