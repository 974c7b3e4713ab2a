#include "autoerase/erase_register.h"

#include "autoerase/message_texts.h"
#include "autoerase/register_file.h"

#include "engine/engine.h"
#include "engine/message_format.h"
#include "engine/pattern_encoder.h"
#include "platform/data_folder.h"
#include "platform/paths.h"

#include <algorithm>

namespace kx {
namespace {

constexpr std::size_t key_offset = 1;
constexpr std::size_t marker_offset = 73;
constexpr std::size_t status_offset = 74;

void put_key(Examination& exam) {
    exam.record[0] = 0;
    std::copy_n(exam.message_id.begin(), format::identity_key_bytes, exam.record.begin() + key_offset);
}

bool key_matches(const Examination::Record& record, const std::string& message_id) {
    return std::equal(record.begin() + key_offset, record.begin() + key_offset + format::identity_key_bytes,
                      reinterpret_cast<const std::uint8_t*>(message_id.data()));
}

// The register's first record with the message's key, and its status. Only
// that record counts; when its status is unreadable the message is not
// registered. Leaves `record` holding the last record read.
struct Found {
    std::uint64_t index;
    std::uint8_t status;
};
std::optional<Found> find_status(const RegisterFile& file, const std::string& message_id, const BandTable& bands,
                                 Examination::Record& record) {
    const std::uint64_t records = file.record_count();
    for (std::uint64_t index = 0; index < records; ++index) {
        file.read(index, record);
        if (!key_matches(record, message_id)) continue;
        if (auto code = bands.decode(record.data() + status_offset)) return Found{index, *code};
        break;
    }
    return std::nullopt;
}

// Looks the message up and leaves the examination ready to write its record:
// in place when found, else at the real end of the register.
void look_up(Examination& exam, const BandTable& bands, const RegisterFile& file) {
    exam.found_flag = 'N';
    if (auto found = find_status(file, exam.message_id, bands, exam.record)) {
        exam.found_flag = 'Y';
        exam.register_index = found->index;
        exam.tries_left = static_cast<char>(found->status);
    } else {
        exam.register_index = file.record_count();
        put_key(exam);
    }
}

// Stores a fresh status pattern for tries_left in the record buffer and
// writes it at register_index.
void write_status(Examination& exam, Engine& engine, RegisterFile& file) {
    engine.request.mode = 'N';
    Pattern status = hide_it(engine, static_cast<std::uint8_t>(exam.tries_left), 'N');
    exam.record[marker_offset] = 4;
    std::copy(status.begin(), status.end(), exam.record.begin() + status_offset);
    file.write(exam.register_index, exam.record);
}

bool is_count(char tries) { return tries >= '1' && tries <= '9'; }

}  // namespace

std::string register_file_path() { return join_path(join_path(data_folder(), "SYSTEM"), "y86328v.csh"); }

void remember(Examination& exam, const BandTable& bands, const RegisterFile& file) {
    exam.register_path = register_file_path();
    look_up(exam, bands, file);
}

void newnumber(Examination& exam, Engine& engine, RegisterFile& file) { write_status(exam, engine, file); }

std::optional<char> registered_tries(const std::string& message_id, const BandTable& bands) {
    auto file = RegisterFile::open_to_read(register_file_path());
    if (!file) return std::nullopt;
    Examination::Record record{};
    if (auto found = find_status(*file, message_id, bands, record)) return static_cast<char>(found->status);
    return std::nullopt;
}

CountedTry wrong_phrase(Examination& exam, Engine& engine) {
    exam.register_path = register_file_path();
    RegisterFile file(exam.register_path);

    // The examination's count is only a fallback: what the register holds
    // now includes every try made meanwhile by any copy of the program.
    const char examined = exam.tries_left;
    look_up(exam, engine.bands, file);
    if (exam.tries_left == 'E') {
        exam.info_text = text::previously_erased;
        return CountedTry::erased_before;
    }
    if (!is_count(exam.tries_left)) exam.tries_left = examined;
    // Only a limited message has tries to count.
    if (!is_count(exam.tries_left)) return CountedTry::tries_left;

    CountedTry counted = CountedTry::tries_left;
    if (exam.tries_left == '1') {
        exam.tries_left = 'E';
        exam.info_text = text::no_guesses_left;
        counted = CountedTry::erased_now;
    } else {
        --exam.tries_left;
        exam.info_text = text::wrong_guess +
                         (exam.tries_left == '1' ? text::last_guess_left : text::guesses_left(exam.tries_left));
    }
    write_status(exam, engine, file);
    return counted;
}

}  // namespace kx
