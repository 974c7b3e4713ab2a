/*
 * Writes an encrypted message through the Engine's open files, or readies decryption.
 * prepare_encryption resets the registry, opens both files and hides the header blocks with
 * hide_it. write_body then hides each input byte keyed with the phrase and commits the output, so
 * it must follow prepare_encryption. start_block resets hide_it's shared line counter at the start
 * of each block.
 */
#include "engine/encryption.h"

#include "engine/engine.h"
#include "engine/job_view.h"
#include "engine/job_input.h"
#include "engine/message_format.h"
#include "engine/pattern_encoder.h"
#include "engine/recognition.h"
#include "platform/wipe.h"

namespace kx {
namespace {

// Wraps mod 256: 'K' (75) gives 150, and a byte of 200 gives 144. check_signature expects the same
// doubled codes.
std::uint8_t doubled(char ch) { return static_cast<std::uint8_t>(2 * static_cast<std::uint8_t>(ch)); }

char upper_ascii(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

void start_block(Engine& engine) { engine.line_counter = 1; }

}  // namespace

std::size_t pad_phrase(std::string& phrase) {
    // The typed length is returned, so write_body keys with typed characters only. phrase[0..37]
    // still always exist for the password block, because a phrase under 39 characters grows by 42
    // bytes.
    std::size_t typed = phrase.size();
    if (typed < format::pad_below_length) {
        // Built whole in a buffer of its own, so that growing the phrase
        // leaves no copy of it behind in a freed or short-string buffer.
        std::string padded;
        padded.reserve(typed + format::pad.size());
        padded = phrase;
        padded += format::pad;
        wipe(phrase);
        phrase = std::move(padded);
    }
    return typed;
}

void prepare_encryption(Engine& engine, char mode, std::string& phrase) {
    engine.registry.clear();
    engine.character_counter = 0;
    start_block(engine);

    engine.output = std::make_unique<ReplacingWriter>(engine.request.output_path);
    engine.input = open_input(engine.request);
    if (engine.email_format != 'Y') engine.bands.build(engine.pattern_count);

    if (mode == 'M') {
        // The 19-character signature, the 38 password patterns and the 19 identity patterns each
        // fill whole lines, so every start_block falls on a line start. In a maximum message the
        // password block begins at byte 78, the identity block at 234 and the body at 312.
        for (char ch : format::signature) hide_it(engine, doubled(ch), mode);
    } else if (mode == 'E') {
        engine.output->write(format::start_stamp.data(), format::start_stamp.size());
        engine.output->write("\r\n", 2);
    }

    engine.phrase_length = pad_phrase(phrase);

    start_block(engine);
    for (std::size_t i = 0; i < format::password_patterns; ++i) hide_it(engine, doubled(phrase[i]), mode);

    start_block(engine);
    for (int letter = 'A'; letter <= 'R'; ++letter) hide_it(engine, letter, mode);
    // 'u' becomes 'U'; digits pass unchanged.
    hide_it(engine, static_cast<std::uint8_t>(upper_ascii(engine.request.erase_char)), mode);

    start_block(engine);
}

void prepare_decryption(Engine& engine, std::string& phrase) {
    engine.registry.clear();
    engine.character_counter = 0;
    start_block(engine);
    id_check(engine);
    if (engine.access_denied == 'Y') return;
    if (engine.email_format != 'Y') engine.bands.build(engine.pattern_count);
    engine.phrase_length = pad_phrase(phrase);
}

void write_body(Engine& engine, JobView& view, char mode, const std::string& phrase) {
    // restart keeps the slot contents, so each early body pattern is still compared with the
    // header pattern stored in the same slot.
    engine.registry.restart();
    engine.character_counter = 0;
    start_block(engine);
    engine.key_index = 1;

    ByteReader& input = *engine.input;
    while (!input.at_end()) {
        std::uint8_t byte = input.read_byte();
        ++engine.character_counter;
        // The keyed sum wraps: a byte of 250 keyed with 'A' (65) gives 59.
        hide_it(engine, static_cast<std::uint8_t>(byte + static_cast<std::uint8_t>(phrase[engine.key_index - 1])), mode);
        counter_all(view, engine.character_counter, engine.file_size);
        // Cycles 1..phrase_length: a typed 7-character phrase uses phrase[0..6] and never reaches
        // the pad.
        if (++engine.key_index > engine.phrase_length) engine.key_index = 1;
    }

    engine.output->write("\r\n", 2);
    if (mode == 'E') {
        engine.output->write(format::end_stamp.data(), format::end_stamp.size());
        engine.output->write("\r\n", 2);
    }
    engine.input->close();
    // Commit comes last; an exception before it leaves the output uncommitted, and close_files
    // then drops it.
    engine.output->commit();
    engine.close_files();
}

}  // namespace kx
