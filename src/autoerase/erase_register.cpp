#include "erase_register.h"

#include "message_texts.h"
#include "register_file.h"

#include "engine/engine.h"
#include "engine/message_format.h"
#include "engine/pattern_encoder.h"
#include "platform/data_folder.h"
#include "platform/file_ops.h"
#include "platform/paths.h"

#include <algorithm>

namespace kx {
namespace {

constexpr std::size_t key_offset = 1;
constexpr std::size_t marker_offset = 73;
constexpr std::size_t status_offset = 74;

void put_key(Examination& exam) {
    std::copy_n(exam.message_id.begin(), format::identity_key_bytes, exam.record.begin() + key_offset);
}

bool key_matches(const Examination::Record& record, const std::string& message_id) {
    return std::equal(record.begin() + key_offset, record.begin() + key_offset + format::identity_key_bytes,
                      reinterpret_cast<const std::uint8_t*>(message_id.data()));
}

// Scans the register for the first record of the message. Leaves `index`
// one past that record, or at the number of records when there is none, and
// the last record read in `record`. Only the first record with the key
// counts; when its status is unreadable the message is not registered.
std::optional<std::uint8_t> find_status(const RegisterFile& file, const std::string& message_id,
                                        const BandTable& bands, std::uint64_t& index, Examination::Record& record) {
    const std::uint64_t records = file.record_count();
    for (index = 0; index < records;) {
        file.read(index++, record);
        if (!key_matches(record, message_id)) continue;
        if (auto code = bands.decode(record.data() + status_offset)) return code;
        break;
    }
    index = records;
    return std::nullopt;
}

// Stores a fresh status pattern for tries_left in the record buffer and
// writes it at register_index.
void write_status(Examination& exam, Engine& engine) {
    engine.request.mode = 'N';
    Pattern status = hide_it(engine, static_cast<std::uint8_t>(exam.tries_left), 'N');
    exam.record[marker_offset] = 4;
    std::copy(status.begin(), status.end(), exam.record.begin() + status_offset);
    RegisterFile file(exam.register_path);
    file.write(exam.register_index, exam.record);
}

}  // namespace

std::string register_file_path() { return join_path(join_path(data_folder(), "SYSTEM"), "y86328v.csh"); }

void remember(Examination& exam, Engine& engine) {
    exam.found_flag = 'N';
    exam.register_index = 0;
    exam.register_path = register_file_path();

    bool existed = file_exists(exam.register_path);
    RegisterFile file(exam.register_path);
    if (!existed) put_key(exam);

    if (auto code = find_status(file, exam.message_id, engine.bands, exam.register_index, exam.record)) {
        exam.tries_left = static_cast<char>(*code);
        exam.found_flag = 'Y';
    }
}

std::optional<char> registered_tries(const std::string& message_id, const BandTable& bands) {
    const std::string path = register_file_path();
    if (!file_exists(path)) return std::nullopt;
    RegisterFile file(path, RegisterFile::Access::read_only);
    std::uint64_t index = 0;
    Examination::Record record{};
    if (auto code = find_status(file, message_id, bands, index, record)) return static_cast<char>(*code);
    return std::nullopt;
}

void newnumber(Examination& exam, Engine& engine) {
    if (exam.found_flag == 'Y') {
        --exam.register_index;
    } else {
        exam.record[0] = 0;
        put_key(exam);
    }
    write_status(exam, engine);
}

void wrong_phrase(Examination& exam, Engine& engine, InfoView& view, MainWindowHooks& window) {
    bool last_try = exam.tries_left == '1';
    if (last_try) {
        exam.tries_left = '0';
        exam.info_text = text::no_guesses_left;
        view.show_info_text(exam.info_text);
    } else if (exam.tries_left >= '2' && exam.tries_left <= '9') {
        --exam.tries_left;
        exam.info_text = text::wrong_guess +
                         (exam.tries_left == '1' ? text::last_guess_left : text::guesses_left(exam.tries_left));
        view.show_info_text(exam.info_text);
    }
    if (exam.tries_left == '0') exam.tries_left = 'E';

    // The record is on disk before the message goes, so an erased message is
    // always remembered.
    write_status(exam, engine);

    if (last_try) {
        if (window.command_letter() == ' ') {
            window.file_new();
        } else {
            delete_file(engine.request.input_path);
        }
    }
}

}  // namespace kx
