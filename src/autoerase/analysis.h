#pragma once

#include <cstdint>
#include <string>

namespace kx {

struct Engine;
class JobView;

// The ratio of repeated patterns as the report shows it: four decimals.
std::string ratio_text(std::uint64_t repeats, std::uint64_t patterns);

// `analyse_message`: counts the body patterns of the message at the request's
// input path that repeat an earlier pattern of the analysis window and
// reports the count, the ratio, and a warning when the ratio reaches 4 %.
// A file that is not a message is refused with a warning, phrase_ok 'N'.
void analyse_message(Engine& engine, JobView& view);

}  // namespace kx
