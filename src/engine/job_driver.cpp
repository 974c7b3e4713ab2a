#include "engine/job_driver.h"

#include "engine/encryption.h"
#include "engine/engine.h"
#include "engine/job_input.h"
#include "engine/message_format.h"
#include "engine/phrase_rules.h"

#include "platform/file_ops.h"
#include "platform/io_error.h"


namespace kx {
namespace {

// Opens the input read-only and takes its size; false (with the warning
// shown) when it cannot. A folder, FIFO, socket or device is no file to
// read: that ends the job with NotAFileError, the same refusal in every
// command and front end.
bool take_input_size(Engine& engine, JobView& view) {
    std::unique_ptr<ByteReader> reader;
    try {
        reader = open_input(engine.request);
    } catch (const NotAFileError&) {
        throw;
    } catch (const IoError&) {
        view.show_message(BoxKind::warning, job_text::file_in_use);
        return false;
    }
    try {
        engine.file_size = reader->size();
    } catch (const IoError& error) {
        view.show_message(BoxKind::warning, job_text::file_access_error + std::to_string(error.code()));
        return false;
    }
    return true;
}

// Bytes 0 and 8..126 are text; 1..7 and 127..255 are not.
bool is_text_file(const JobRequest& request) {
    auto reader = open_input(request);
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        std::size_t got = reader->read_some(chunk, sizeof chunk);
        if (got == 0) return true;
        for (std::size_t i = 0; i < got; ++i) {
            std::uint8_t byte = chunk[i];
            if ((byte >= 1 && byte <= 7) || byte >= 127) return false;
        }
    }
}

// The checks before the job, in order; false (with the warning shown) on the
// first that fails.
bool request_passes_checks(Engine& engine, JobView& view) {
    const JobRequest& request = engine.request;
    if (request.output_path.empty() && request.mode != 'A') {
        view.show_message(BoxKind::warning, job_text::forgot_file_name);
        return false;
    }
    bool writes_output = request.mode == 'E' || request.mode == 'M' || request.mode == 'D';
    if (writes_output && same_file(request.input_path, request.output_path)) {
        view.show_message(BoxKind::warning, job_text::same_file);
        return false;
    }
    if (request.mode == 'E' && !phrase::printable_ascii(request.phrase)) {
        view.show_message(BoxKind::warning, job_text::email_phrase);
        return false;
    }
    if (request.mode == 'E' && !is_text_file(request)) {
        view.show_message(BoxKind::warning, job_text::not_text);
        return false;
    }
    return true;
}

void encrypt(Engine& engine, JobView& view, char mode) {
    prepare_encryption(engine, mode, engine.request.phrase);
    write_body(engine, view, mode, engine.request.phrase);
    view.show_close_button();
}

void run_mode(Engine& engine, JobView& view, MessageJobs* message_jobs) {
    switch (engine.request.mode) {
    case 'M':
        engine.char_span = format::maximum_variant.char_span;
        engine.char_base = format::maximum_variant.char_base;
        encrypt(engine, view, 'M');
        break;
    case 'E':
        engine.char_span = format::email_variant.char_span;
        engine.char_base = format::email_variant.char_base;
        engine.pattern_count = format::email_variant.pattern_count;
        encrypt(engine, view, 'E');
        break;
    case 'D':
        if (message_jobs == nullptr) break;
        prepare_decryption(engine, engine.request.phrase);
        // A refused message ends the job showing neither button.
        if (engine.access_denied == 'Y') break;
        message_jobs->decrypt_message(engine, view);
        view.show_close_button();
        break;
    case 'A':
        if (message_jobs == nullptr) break;
        engine.same_pattern_count = 0;
        message_jobs->analyse_message(engine, view);
        view.show_close_button();
        break;
    default:
        break;
    }
}

}  // namespace

void run_job(Engine& engine, JobView& view, MessageJobs* message_jobs) {
    engine.pattern_count = format::maximum_variant.pattern_count;
    engine.email_format = 'N';
    engine.phrase_ok = 'Y';
    engine.access_denied = 'N';

    if (!take_input_size(engine, view)) {
        view.show_access_denied();
        return;
    }
    view.show_file_size(engine.file_size);
    view.show_output_name(engine.request.output_name);

    if (!request_passes_checks(engine, view)) {
        view.show_access_denied();
        return;
    }

    try {
        run_mode(engine, view, message_jobs);
    } catch (...) {
        // Drops an unfinished output (the file under its name stays as it
        // was) and frees the files for the next job.
        engine.close_files();
        throw;
    }
}

}  // namespace kx
