#include "autoerase/examination.h"

#include "autoerase/erase_register.h"
#include "autoerase/message_texts.h"
#include "autoerase/register_file.h"

#include "engine/engine.h"
#include "engine/job_input.h"
#include "engine/message_format.h"
#include "engine/recognition.h"

namespace kx {
namespace {

void refuse(Examination& exam, const std::string& text) {
    exam.info_text = text;
    exam.info_ok = 'N';
}

std::string read_maximum_identity(const JobRequest& request) {
    auto reader = open_input(request);
    reader->seek(format::maximum_identity_offset);
    std::string block(format::identity_bytes, '\0');
    reader->read_exact(reinterpret_cast<std::uint8_t*>(block.data()), block.size());
    return block;
}

bool valid_erase_code(std::uint8_t code) { return (code >= '1' && code <= '9') || code == 'U'; }

// Looks the message up and, when recording, registers it: both under one
// hold of the register's lock, so no other copy of the program can write
// between the look-up and the write.
void consult_register(Examination& exam, Engine& engine, RegisterUse use) {
    if (use == RegisterUse::look_only) {
        exam.found_flag = 'N';
        if (auto stored = registered_tries(exam.message_id, engine.bands)) {
            exam.tries_left = *stored;
            exam.found_flag = 'Y';
        }
        return;
    }
    RegisterFile file(register_file_path());
    remember(exam, engine.bands, file);
    if (exam.tries_left != 'E') newnumber(exam, engine, file);
}

}  // namespace

void findout(Examination& exam, Engine& engine) {
    if (engine.email_format != 'Y') exam.message_id = read_maximum_identity(engine.request);

    const auto* id = reinterpret_cast<const std::uint8_t*>(exam.message_id.data());
    for (std::size_t n = 1; n <= 18; ++n) {
        auto code = engine.bands.decode(id + 4 * (n - 1));
        // A letter pattern that decodes to nothing is let through.
        if (code && *code != static_cast<std::uint8_t>(64 + n)) {
            refuse(exam, text::tampered);
            return;
        }
    }
    // The erase number is what limits the tries: a pattern that gives no
    // erase code, whether it decodes to another code or to none, is a
    // damaged message and never counts as unlimited.
    auto code = engine.bands.decode(id + 72);
    if (!code || !valid_erase_code(*code)) {
        refuse(exam, text::tampered);
        return;
    }
    exam.tries_left = static_cast<char>(*code);
    exam.erase_number = exam.tries_left;
}

void messagetype(Examination& exam) {
    char tries = exam.tries_left;
    if (tries >= '2' && tries <= '9') {
        exam.info_text = text::tries(tries);
    } else if (tries == '1') {
        exam.info_text = text::one_try;
    } else if (tries == 'U') {
        exam.info_text = text::unlimited;
    }
}

void get_info(Examination& exam, Engine& engine, const std::string& message_path, RegisterUse use) {
    exam.info_ok = 'Y';
    exam.info_text.clear();
    exam.message_id = std::string(format::identity_bytes, ' ');
    exam.erase_number = ' ';
    exam.found_flag = 'N';

    engine.request.input_path = message_path;
    engine.access_denied = 'N';
    engine.request.mode = 'D';

    id_check(engine);
    if (engine.recognised_flag == 'N') {
        refuse(exam, not_a_message_text);
        return;
    }
    if (engine.email_format == 'Y') exam.message_id = engine.identity_copy;

    findout(exam, engine);
    if (exam.info_ok == 'N') return;

    // A message this machine has registered keeps its count whatever its
    // erase number says now: rewriting that pattern into 'U' must not lift
    // the limit. An unlimited message never registered stays out of it.
    if (exam.tries_left != 'U' || registered_tries(exam.message_id, engine.bands))
        consult_register(exam, engine, use);

    if (exam.tries_left == 'E') {
        refuse(exam, text::previously_erased);
        return;
    }
    messagetype(exam);
}

}  // namespace kx
