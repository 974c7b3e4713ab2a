// Fuzzes a decryption session: the examination of a message together with
// the register of erased messages, then a decryption with a wrong phrase
// when the examination lets the message through.
//
// Input layout: two bytes, high byte first, hold a value V; the next
// L = V & 0x3FFF bytes are the register file (fewer when the input ends
// first), the rest is the message file. Bit 14 of V leaves the register
// file missing instead; bit 15 makes the message one on the screen, which
// the session clears from the editor instead of deleting its file.

#include "fuzz_support.h"

#include "autoerase/erase_register.h"
#include "autoerase/message_session.h"
#include "engine/engine.h"
#include "engine/message_format.h"
#include "platform/file_ops.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace kx;

constexpr std::uint16_t length_mask = 0x3FFF;
constexpr std::uint16_t no_register_bit = 0x4000;
constexpr std::uint16_t on_screen_bit = 0x8000;

// A register record: a byte, the message's 72-byte key, a marker byte and
// the 4-byte status pattern.
constexpr std::size_t key_offset = 1;
constexpr std::size_t status_offset = 74;

std::string register_folder() { return register_file_path().substr(0, register_file_path().rfind('/')); }

// The status code of the first register record with the message's key, or
// none when no record has that key or its status does not decode.
std::optional<std::uint8_t> first_status(const Engine& engine, const Examination& exam) {
    if (!file_exists(exam.register_path)) return std::nullopt;
    const std::string content = read_file(exam.register_path);
    const std::string_view key(exam.message_id.data(), format::identity_key_bytes);
    for (std::size_t at = 0; at + Examination::record_size <= content.size(); at += Examination::record_size) {
        if (std::string_view(content).substr(at + key_offset, key.size()) != key) continue;
        return engine.bands.decode(reinterpret_cast<const std::uint8_t*>(content.data() + at + status_offset));
    }
    return std::nullopt;
}

// A session that refused the message said why. An erased message is gone
// after the session: its file deleted, or the editor that held it cleared
// (and the file, then a scratch file of the caller's, left alone). A message
// erased by this session is remembered so in the register's first record
// with its key, unless that record's status does not decode.
void check_session(const Engine& engine, const Examination& exam, const SessionOutcome& outcome,
                   const fuzz::RecordingFrontEnd& front, const std::string& message, MessageHome home) {
    if (outcome.end == SessionEnd::refused) fuzz::require(!front.texts.empty(), "a refused message got no text");
    if (exam.tries_left == 'E') {
        fuzz::require(outcome.end != SessionEnd::decrypted, "an erased message was decrypted");
        if (home == MessageHome::screen) {
            fuzz::require(front.editor_cleared == 1, "the editor kept an erased message");
            fuzz::require(file_exists(message), "the file of a message on the screen was deleted");
        } else {
            fuzz::require(!file_exists(message), "an erased message file was kept");
            fuzz::require(front.editor_cleared == 0, "the editor was cleared for a message in a file");
        }
    }
    if (outcome.end == SessionEnd::erased) {
        auto status = first_status(engine, exam);
        fuzz::require(!status || *status == 'E', "the register does not remember the erased message");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint16_t value = size >= 2 ? static_cast<std::uint16_t>(data[0] << 8 | data[1]) : 0;
    const std::size_t header = std::min<std::size_t>(size, 2);
    const std::size_t register_size = std::min<std::size_t>(value & length_mask, size - header);
    const std::uint8_t* register_bytes = data + header;
    const std::uint8_t* message_bytes = register_bytes + register_size;
    const std::size_t message_size = size - header - register_size;
    const MessageHome home = (value & on_screen_bit) != 0 ? MessageHome::screen : MessageHome::file;

    // The scratch folder comes first: making it points XDG_DATA_HOME, and
    // with it the register, into it.
    const std::string message = fuzz::scratch_file("message");
    const std::string register_path = register_file_path();
    fuzz::put_file(message, message_bytes, message_size);
    if ((value & no_register_bit) == 0) {
        make_private_folders(register_folder());
        fuzz::put_file(register_path, register_bytes, register_size);
    }

    Random random{[] { return fuzz::fixed_clock_reading; }};
    Engine engine{random};
    Examination exam;
    fuzz::RecordingFrontEnd front;
    const std::string output = fuzz::scratch_file("plain.out");

    SessionOutcome outcome{SessionEnd::failed, {}};
    fuzz::Ending ending = fuzz::run_reader([&] {
        outcome = run_message_session(engine, exam, {message, output, "plain.out", "not the phrase", home}, front);
    });
    if (ending == fuzz::Ending::finished && outcome.end != SessionEnd::failed)
        check_session(engine, exam, outcome, front, message, home);

    fuzz::remove_file(output);
    fuzz::remove_file(message);
    fuzz::remove_file(register_path);
    return 0;
}
