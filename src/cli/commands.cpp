#include "commands.h"

#include "console_views.h"
#include "phrase_input.h"

#include "autoerase/examination.h"
#include "autoerase/erase_register.h"
#include "autoerase/message_jobs.h"
#include "autoerase/message_texts.h"
#include "engine/engine.h"
#include "engine/job_driver.h"
#include "platform/error_report.h"
#include "platform/io_error.h"
#include "platform/paths.h"

#include <cstdio>

namespace kx::cli {
namespace {

void fill_request(Engine& engine, char mode, const Options& options, const std::string& phrase) {
    engine.request.mode = mode;
    engine.request.input_path = options.input;
    engine.request.output_path = options.output;
    engine.request.output_name = file_name_of(options.output);
    engine.request.phrase = phrase;
}

int encrypt(Engine& engine, const Options& options) {
    std::string phrase = checked_phrase(read_phrase(options.phrase_file, true));
    fill_request(engine, options.mode, options, phrase);
    engine.request.erase_char = options.erase;
    ConsoleJobView view;
    run_job(engine, view);
    return view.ran_to_end() ? status::done : status::refused;
}

int decrypt(Engine& engine, const Options& options) {
    std::string phrase = checked_phrase(read_phrase(options.phrase_file, false));

    Examination exam;
    ConsoleInfoView info;
    ConsoleWindow window;
    get_info(exam, engine, info, window, options.input);
    if (exam.info_ok == 'N') return status::refused;

    fill_request(engine, 'D', options, phrase);
    ConsoleJobView view;
    ReadingJobs jobs;
    run_job(engine, view, &jobs);
    if (engine.phrase_ok == 'N') {
        if (exam.tries_left != 'U') wrong_phrase(exam, engine, info, window);
        return status::wrong_phrase;
    }
    return view.ran_to_end() ? status::done : status::refused;
}

// The job's messages on standard error, noting the analysis's warning that
// too many patterns repeat, which scripts learn from the exit status.
class AnalysisView : public ConsoleJobView {
public:
    void show_message(BoxKind kind, const std::string& text) override {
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
    if (engine.phrase_ok != 'Y' || !view.ran_to_end()) return status::refused;
    return view.warned() ? status::too_many_repeats : status::done;
}

std::string tries_description(const ExaminationPreview& preview) {
    switch (preview.tries_left) {
    case 'U': return "unlimited";
    case 'E': return "none, the message was erased on this machine";
    default:
        return std::string(1, preview.tries_left) +
               (preview.registered ? "" : " (the message has not been examined on this machine)");
    }
}

int info(Engine& engine, const Options& options) {
    ExaminationPreview preview = preview_examination(engine, options.input);
    if (preview.erase_number != ' ') {
        std::printf("Message: %s\n", preview.email ? "e-mail (400,000 patterns)" : "maximum (4.7 million patterns)");
        std::printf("Erase number: %s\n",
                    preview.erase_number == 'U' ? "U (unlimited)" : std::string(1, preview.erase_number).c_str());
        if (preview.tries_left != ' ') std::printf("Tries left on this machine: %s\n", tries_description(preview).c_str());
    }
    say(preview.verdict);
    return preview.accepted ? status::done : status::refused;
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
