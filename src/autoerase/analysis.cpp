/*
 * Analyses an encrypted message for repeated patterns. After id_check accepts the file, the body
 * is read four bytes at a time from its first pattern, and the line break is passed over after
 * each full line. Each pattern is fed to an AnalysisWindow, and its repeats are added to
 * engine.same_pattern_count. The loop stops at a CR LF or a pattern starting with LF and "<<<".
 * The count and the number of patterns read then go to report.
 */
#include "autoerase/analysis.h"

#include "autoerase/analysis_window.h"
#include "autoerase/body_start.h"
#include "autoerase/message_texts.h"

#include "engine/engine.h"
#include "engine/job_view.h"
#include "engine/job_input.h"
#include "engine/message_format.h"
#include "engine/recognition.h"

#include <cstdio>

namespace kx {
namespace {

// With repeats, the warning compares integers: 25 * repeats >= patterns means a ratio of at least
// 4 %. For example, 40 of 1000 gives 1000 >= 1000, so too_high is shown.
void report(JobView& view, std::uint64_t repeats, std::uint64_t patterns) {
    if (repeats == 0) {
        view.show_message(BoxKind::information, text::no_repeats);
        return;
    }
    view.show_message(BoxKind::warning, text::repeats(repeats));
    view.show_message(BoxKind::warning, text::estimated_chance(ratio_text(repeats, patterns)));
    if (25 * repeats >= patterns) view.show_message(BoxKind::warning, text::too_high);
}

// Passes over up to `count` bytes; the end of the file ends the body anyway.
void skip_within(ByteReader& reader, std::uint64_t count) {
    while (count-- > 0 && !reader.at_end()) reader.read_byte();
}

}  // namespace

// For example, 3 repeats of 1000 patterns give "0.0030".
std::string ratio_text(std::uint64_t repeats, std::uint64_t patterns) {
    // Every repeat is a counted pattern; the guard only keeps a damaged
    // count from dividing by zero.
    double ratio = static_cast<double>(repeats) / static_cast<double>(patterns == 0 ? 1 : patterns);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", ratio);
    return buffer;
}

void analyse_message(Engine& engine, JobView& view) {
    // Reset before id_check, so a refusal left over from an earlier job cannot refuse this one.
    engine.access_denied = 'N';
    engine.character_counter = 0;

    id_check(engine);
    if (engine.access_denied == 'Y') {
        view.show_message(BoxKind::warning, not_a_message_text);
        engine.phrase_ok = 'N';
        view.show_access_denied();
        view.show_close_button();
        return;
    }

    AnalysisWindow window;
    engine.line_counter = 0;

    auto reader = open_input(engine.request);
    ByteReader& message = *reader;
    // The return value says whether full lines are followed by 7 bytes instead of 2.
    const bool rich_text = seek_first_body_pattern(message, engine.email_format == 'Y');
    const std::uint64_t line_break = body_line_break_bytes(rich_text);
    std::uint64_t& counter = engine.character_counter;
    while (!message.at_end()) {
        ++counter;
        // After every full line of patterns, the line-break bytes are passed over before the next
        // pattern is counted.
        if (engine.line_counter == static_cast<int>(format::patterns_per_line)) {
            skip_within(message, line_break);
            engine.line_counter = 0;
        }
        ++engine.line_counter;
        // Passing over the line break may reach the end of the file, so the end is checked again
        // before reading.
        if (message.at_end()) break;
        Pattern pattern;
        // Reading two bytes first lets the CR LF after the body end the loop without reading past
        // it.
        message.read_exact(pattern.data(), 2);
        if (pattern[0] == '\r' && pattern[1] == '\n') break;
        message.read_exact(pattern.data() + 2, 2);
        if (pattern[0] == '\n' && pattern[1] == '<' && pattern[2] == '<' && pattern[3] == '<') break;
        if (window.add(pattern)) ++engine.same_pattern_count;
        counter_all(view, counter, engine.file_size);
    }
    // The guard keeps an empty body at zero instead of wrapping the unsigned count.
    if (counter > 0) --counter;
    // The message file is released before the report's message boxes appear.
    reader.reset();

    report(view, engine.same_pattern_count, counter);
}

}  // namespace kx
