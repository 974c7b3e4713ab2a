#include "examination.h"

#include "erase_register.h"
#include "message_texts.h"

#include "engine/engine.h"
#include "engine/message_format.h"
#include "engine/recognition.h"
#include "platform/byte_file.h"
#include "platform/file_ops.h"

namespace kx {
namespace {

void refuse(Examination& exam, InfoView& view, const std::string& text) {
    exam.info_text = text;
    view.show_info_text(exam.info_text);
    exam.info_ok = 'N';
}

std::string read_maximum_identity(const std::string& path) {
    ByteReader reader(path);
    reader.seek(format::maximum_identity_offset);
    std::string block(format::identity_bytes, '\0');
    reader.read_exact(reinterpret_cast<std::uint8_t*>(block.data()), block.size());
    return block;
}

bool valid_erase_code(std::uint8_t code) { return (code >= '1' && code <= '9') || code == 'U'; }

}  // namespace

void findout(Examination& exam, Engine& engine, InfoView& view) {
    if (engine.email_format != 'Y') exam.message_id = read_maximum_identity(engine.request.input_path);

    const auto* id = reinterpret_cast<const std::uint8_t*>(exam.message_id.data());
    for (std::size_t n = 1; n <= 18; ++n) {
        auto code = engine.bands.decode(id + 4 * (n - 1));
        // A pattern that decodes to nothing is let through.
        if (code && *code != static_cast<std::uint8_t>(64 + n)) {
            refuse(exam, view, text::tampered);
            return;
        }
    }
    if (auto code = engine.bands.decode(id + 72)) {
        if (!valid_erase_code(*code)) {
            refuse(exam, view, text::tampered);
            return;
        }
        exam.tries_left = static_cast<char>(*code);
    }
}

void messagetype(Examination& exam, InfoView& view) {
    char tries = exam.tries_left;
    if (tries >= '2' && tries <= '9') {
        exam.info_text = text::tries(tries);
    } else if (tries == '1') {
        exam.info_text = text::one_try;
    } else if (tries == 'U') {
        exam.info_text = text::unlimited;
    } else {
        return;
    }
    view.show_info_text(exam.info_text);
}

void get_info(Examination& exam, Engine& engine, InfoView& view, MainWindowHooks& window,
              const std::string& message_path) {
    exam.info_ok = 'Y';
    exam.message_id = std::string(format::identity_bytes, ' ');

    engine.request.input_path = message_path;
    engine.access_denied = 'N';
    engine.request.mode = 'D';

    id_check(engine);
    if (engine.recognised_flag == 'N') {
        refuse(exam, view, not_a_message_text);
        return;
    }
    if (engine.email_format == 'Y') exam.message_id = engine.identity_copy;

    findout(exam, engine, view);
    if (exam.info_ok == 'N') return;

    if (exam.tries_left != 'U') remember(exam, engine);

    if (exam.tries_left == 'E') {
        exam.info_text = text::previously_erased;
        delete_file(message_path);
        view.show_info_text(exam.info_text);
        exam.info_ok = 'N';
        // The editor is cleared only when it holds the message (a decryption
        // on screen); a file decryption leaves the user's document alone.
        if (window.command_letter() == ' ') window.file_new();
        return;
    }

    messagetype(exam, view);
    if (exam.tries_left != 'U') newnumber(exam, engine);
}

}  // namespace kx

namespace kx {
namespace {

class MemoCapture : public InfoView {
public:
    void show_info_text(const std::string& text) override { memo = text; }
    std::string memo;
};

}  // namespace

ExaminationPreview preview_examination(Engine& engine, const std::string& message_path) {
    ExaminationPreview preview;
    Examination exam;
    MemoCapture memo;
    exam.tries_left = ' ';

    engine.request.input_path = message_path;
    engine.access_denied = 'N';
    id_check(engine);
    if (engine.recognised_flag == 'N') {
        preview.verdict = not_a_message_text;
        return preview;
    }
    preview.email = engine.email_format == 'Y';
    if (preview.email) exam.message_id = engine.identity_copy;
    findout(exam, engine, memo);
    preview.erase_number = exam.tries_left;
    if (exam.info_ok == 'N') {
        preview.verdict = memo.memo;
        return preview;
    }
    if (exam.tries_left != 'U' && exam.tries_left != ' ') {
        if (auto stored = registered_tries(exam.message_id, engine.bands)) {
            exam.tries_left = *stored;
            preview.registered = true;
        }
    }
    preview.tries_left = exam.tries_left;
    if (exam.tries_left == 'E') {
        preview.verdict = text::previously_erased;
        return preview;
    }
    messagetype(exam, memo);
    preview.verdict = memo.memo;
    preview.accepted = true;
    return preview;
}

}  // namespace kx
