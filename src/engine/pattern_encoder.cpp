/*
 * Turns a code into a random 4-byte pattern inside that code's band. It retries until the registry
 * accepts the pattern as unseen, then writes it, keeping 19 patterns per line.
 */
#include "engine/pattern_encoder.h"

#include "engine/candidate_search.h"
#include "engine/engine.h"
#include "engine/message_format.h"

#include <string>

namespace kx {

NoPatternError::NoPatternError(int code)
    : std::runtime_error("The code " + std::to_string(code) + " has no pattern in this kind of message.") {}

Pattern hide_it(Engine& engine, int code, char mode) {
    const SearchBand band{engine.bands.low(code), engine.bands.high(code), static_cast<std::uint32_t>(engine.char_base),
                          static_cast<std::uint32_t>(engine.char_span)};
    if (!band_reachable(band)) throw NoPatternError(code);

    // A counter left above 19 is brought back to a line start before anything is written.
    if (engine.line_counter > static_cast<int>(format::patterns_per_line)) engine.line_counter = 1;

    Pattern pattern;
    do {
        engine.random.seed_from_clock();
        std::uint32_t seed = engine.random.state();
        pattern = find_candidate(seed, band);
        // The seed is stored back, so a seeding under the same clock reading continues from it
        // rather than repeating the same candidates.
        engine.random.set_state(seed);
    } while (engine.registry.register_pattern(pattern));

    // Mode 'N' only registers: nothing is output and the line is not counted.
    if (mode == 'N') return pattern;

    engine.output->write(pattern.data(), pattern.size());
    if (engine.line_counter < static_cast<int>(format::patterns_per_line)) {
        ++engine.line_counter;
    } else {
        engine.output->write("\r\n", 2);
        engine.line_counter = 1;
    }
    return pattern;
}

}  // namespace kx
