/*
 * Carries out each command-line verb on one Engine and turns its result into an exit status.
 * Encrypt and analyze run a job directly, decrypt runs a message session, info examines without
 * changing the register, and erase wipes the named files. run_command maps the exceptions that
 * escape to a status by their kind. A phrase is wiped on every way out: here for encryption, and
 * by the session for decryption.
 */
#include "cli/commands.h"

#include "cli/console_views.h"
#include "cli/phrase_input.h"
#include "cli/terminal_question.h"

#include "autoerase/message_jobs.h"
#include "autoerase/message_session.h"
#include "autoerase/message_texts.h"
#include "engine/engine.h"
#include "engine/job_driver.h"
#include "platform/error_report.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/secure_erase.h"
#include "platform/wipe.h"

#include <cstdio>

namespace kx::cli {
namespace {

// The phrase from its file or the terminal, as the bytes a message is keyed
// with; the typed text is wiped once converted.
std::string phrase_of(const Options& options, bool confirm) {
    std::string typed = read_phrase(options.phrase_file, confirm);
    // If checked_phrase throws, the typed text is still wiped and the error is rethrown, so a
    // PhraseError reaches run_command and becomes the usage status.
    try {
        std::string phrase = checked_phrase(typed);
        wipe(typed);
        return phrase;
    } catch (...) {
        wipe(typed);
        throw;
    }
}

int encrypt(Engine& engine, const Options& options) {
    engine.request.mode = options.mode;
    engine.request.input_path = options.input;
    engine.request.output_path = options.output;
    engine.request.output_name = file_name_of(options.output);
    // Encryption passes confirm as true, decryption as false.
    engine.request.phrase = phrase_of(options, true);
    engine.request.erase_char = options.erase;
    ConsoleJobView view;
    // run_job may throw, so the phrase is wiped on both the throwing path and the normal one.
    try {
        run_job(engine, view);
    } catch (...) {
        wipe(engine.request.phrase);
        throw;
    }
    wipe(engine.request.phrase);
    // A job that never showed its close button counts as refused.
    return view.ran_to_end() ? status::done : status::refused;
}

int decrypt(Engine& engine, const Options& options) {
    Examination exam;
    ConsoleSession front;
    // The braces fill DecryptionRequest in field order: message path, output path, output name,
    // phrase, home. The phrase moves into the session, which wipes it.
    SessionOutcome outcome = run_message_session(
        engine, exam,
        {options.input, options.output, file_name_of(options.output), phrase_of(options, false), MessageHome::file},
        front);
    switch (outcome.end) {
    case SessionEnd::decrypted: return status::done;
    // A counted wrong phrase and an erasure share one status.
    case SessionEnd::wrong_phrase:
    case SessionEnd::erased: return status::wrong_phrase;
    case SessionEnd::refused:
    case SessionEnd::cancelled: return status::refused;
    // Only failed leaves the switch; it is reported and gives io_error.
    case SessionEnd::failed: break;
    }
    say(application_error_text(outcome.text));
    return status::io_error;
}

// The job's messages on standard error, noting the analysis's warning that
// too many patterns repeat, which scripts learn from the exit status.
class AnalysisView : public ConsoleJobView {
public:
    void show_message(BoxKind kind, const std::string& text) override {
        // Exact comparison with the constant.
        if (text == text::too_high) warned_ = true;
        ConsoleJobView::show_message(kind, text);
    }
    bool warned() const { return warned_; }

private:
    bool warned_ = false;
};

int analyze(Engine& engine, const Options& options) {
    engine.request.mode = 'A';
    engine.request.input_path = options.input;
    AnalysisView view;
    ReadingJobs jobs;
    run_job(engine, view, &jobs);
    // A phrase that is not accepted refuses the analysis even when the job ran to its end.
    if (engine.phrase_ok != 'Y' || !view.ran_to_end()) return status::refused;
    return view.warned() ? status::too_many_repeats : status::done;
}

// A digit with found_flag 'N' means the look-only lookup found no record, so the count is the
// message's own erase number. For example, '3' unregistered gives "3 (the message has not been
// examined on this machine)".
std::string tries_description(const Examination& exam) {
    switch (exam.tries_left) {
    case 'U': return "unlimited";
    case 'E': return "none, the message was erased on this machine";
    default:
        return std::string(1, exam.tries_left) +
               (exam.found_flag == 'Y' ? "" : " (the message has not been examined on this machine)");
    }
}

int info(Engine& engine, const Options& options) {
    Examination exam;
    preview_message(engine, exam, options.input);
    // erase_number stays ' ' when the examination stopped before reading it (unrecognised or
    // tampered), so only the verdict is printed.
    if (exam.erase_number != ' ') {
        std::printf("Message: %s\n",
                    engine.email_format == 'Y' ? "e-mail (400,000 patterns)" : "maximum (4.7 million patterns)");
        std::printf("Erase number: %s\n",
                    exam.erase_number == 'U' ? "U (unlimited)" : std::string(1, exam.erase_number).c_str());
        std::printf("Tries left on this machine: %s\n", tries_description(exam).c_str());
    }
    say(exam.info_text);
    return exam.info_ok == 'Y' ? status::done : status::refused;
}

// Tools > Erase for each file: the question (unless --yes), the erase, and
// what became of the file. A file answered no is kept, which is no error.
int erase(const Options& options) {
    TerminalQuestion terminal;
    // Without --yes and with no terminal to ask on, nothing is erased and the usage status is
    // returned.
    if (!options.yes && !terminal.available()) {
        say("erase asks before it erases a file, and there is no terminal to ask on; give --yes to erase without "
            "asking");
        return status::usage;
    }
    int result = status::done;
    for (const std::string& file : options.files) {
        // A no answer skips the file and leaves the result unchanged.
        if (!options.yes && !terminal.ask(file + ": " + erase_text::question)) continue;
        try {
            secure_erase(file);
            say(file + erase_text::erased);
        } catch (const IoError& error) {
            say(file + ": " + application_error_text(error.what()));
            result = status::io_error;
        }
    }
    return result;
}

}  // namespace

int run_command(const Options& options) {
    Random random;
    Engine engine{random};
    try {
        switch (options.verb) {
        case Verb::encrypt: return encrypt(engine, options);
        case Verb::decrypt: return decrypt(engine, options);
        case Verb::analyze: return analyze(engine, options);
        case Verb::info: return info(engine, options);
        case Verb::erase: return erase(options);
        // help and version are not handled here and fall through to the usage status below.
        case Verb::help:
        case Verb::version: break;
        }
    } catch (const PhraseError& error) {
        say(error.what());
        return status::usage;
    } catch (const IoError& error) {
        say(application_error_text(error.what()));
        return status::io_error;
    } catch (const std::exception& error) {
        say(application_error_text(error.what()));
        return status::refused;
    }
    return status::usage;
}

}  // namespace kx::cli
