#include "autoerase/decryption.h"

#include "autoerase/body_start.h"
#include "autoerase/message_texts.h"

#include "engine/engine.h"
#include "engine/job_view.h"
#include "engine/job_input.h"
#include "engine/message_format.h"
#include "platform/io_error.h"
#include "platform/replacing_writer.h"

namespace kx {

bool check_password(Engine& engine) {
    auto reader = open_input(engine.request);
    ByteReader& message = *reader;
    message.seek(engine.email_format == 'Y' ? engine.stamp_offset + format::email_password_offset
                                            : format::maximum_password_offset);
    const std::string& phrase = engine.request.phrase;
    for (std::size_t i = 0; i < format::password_patterns; ++i) {
        if (i == format::patterns_per_line) message.skip(2);
        Pattern pattern;
        message.read_exact(pattern.data(), pattern.size());
        auto code = engine.bands.decode(pattern.data());
        auto expected = static_cast<std::uint8_t>(2 * static_cast<std::uint8_t>(phrase[i]));
        if (code && *code != expected) return false;
    }
    return true;
}

namespace {

// Decodes the message's body into `output`, counting the patterns read.
void decode_body(Engine& engine, JobView& view, ReplacingWriter& output) {
    auto reader = open_input(engine.request);
    ByteReader& message = *reader;
    const bool rich_text = seek_first_body_pattern(message, engine.email_format == 'Y');
    view.show_file_size(engine.file_size);

    const std::string& phrase = engine.request.phrase;
    const std::uint64_t line_break = body_line_break_bytes(rich_text);
    std::uint64_t& counter = engine.character_counter;
    while (!message.at_end()) {
        ++counter;
        if (engine.line_counter == static_cast<int>(format::patterns_per_line)) {
            message.skip(line_break);
            engine.line_counter = 0;
        }
        ++engine.line_counter;
        Pattern pattern;
        message.read_exact(pattern.data(), 2);
        if (pattern[0] == '\r' && pattern[1] == '\n') break;
        message.read_exact(pattern.data() + 2, 2);
        if (auto code = engine.bands.decode(pattern.data()))
            output.put(static_cast<std::uint8_t>(*code - static_cast<std::uint8_t>(phrase[engine.key_index - 1])));
        counter_all(view, counter, engine.file_size);
        if (++engine.key_index > engine.phrase_length) engine.key_index = 1;
    }
    // The last pass met the line break after the body, not a pattern.
    if (counter > 0) --counter;
}

}  // namespace

void decrypt_message(Engine& engine, JobView& view, const WrongPhraseStep& on_wrong_phrase) {
    engine.character_counter = 0;
    engine.line_counter = 0;
    engine.key_index = 1;

    const bool passed = check_password(engine);
    engine.key_index = 1;
    if (!passed) {
        engine.phrase_ok = 'N';
        if (on_wrong_phrase) on_wrong_phrase();
        view.show_access_denied();
        return;
    }

    ReplacingWriter output(engine.request.output_path);
    try {
        decode_body(engine, view, output);
    } catch (const IoError& error) {
        // A message cut short ends the job with its read error; what was
        // decrypted up to the cut takes the output's name all the same.
        if (error.code() == io_code::read_beyond_end) output.commit();
        throw;
    }
    // Complete on the disk before the count is reported, so a full disk is
    // never reported as a finished decryption.
    output.commit();
    view.show_message(BoxKind::information, text::decrypted_count + std::to_string(engine.character_counter));
}

}  // namespace kx
