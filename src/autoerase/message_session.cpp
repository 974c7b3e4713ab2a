#include "autoerase/message_session.h"

#include "autoerase/analysis.h"
#include "autoerase/decryption.h"
#include "autoerase/erase_register.h"
#include "autoerase/examination.h"
#include "autoerase/message_texts.h"

#include "engine/engine.h"
#include "engine/job_driver.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "platform/opened_file.h"
#include "platform/paths.h"
#include "platform/wipe.h"

#include <memory>
#include <optional>

namespace kx {
namespace {

// Leaves the job request as the next command must find it: the session's
// message closed and its phrase wiped.
class RequestCleanup {
public:
    explicit RequestCleanup(JobRequest& request) : request_(request) {}
    ~RequestCleanup() {
        request_.input_file.reset();
        wipe(request_.phrase);
    }
    RequestCleanup(const RequestCleanup&) = delete;
    RequestCleanup& operator=(const RequestCleanup&) = delete;

private:
    JobRequest& request_;
};

// The decryption with the session's count at the moment the phrase fails.
class CountingJobs : public MessageJobs {
public:
    explicit CountingJobs(WrongPhraseStep count) : count_(std::move(count)) {}
    void decrypt_message(Engine& engine, JobView& view) override { kx::decrypt_message(engine, view, count_); }
    void analyse_message(Engine& engine, JobView& view) override { kx::analyse_message(engine, view); }

private:
    WrongPhraseStep count_;
};

// Passes a job's reports on to the front end's view and notes how it ended.
class ObservedView : public JobView {
public:
    explicit ObservedView(JobView& shown) : shown_(shown) {}

    void show_file_size(std::uint64_t file_size) override { shown_.show_file_size(file_size); }
    void show_output_name(const std::string& name) override { shown_.show_output_name(name); }
    void show_progress(const ProgressStep& step) override { shown_.show_progress(step); }
    void show_close_button() override {
        ran_to_end = true;
        shown_.show_close_button();
    }
    void show_access_denied() override {
        denied = true;
        shown_.show_access_denied();
    }
    void show_message(BoxKind kind, const std::string& text) override { shown_.show_message(kind, text); }

    bool ran_to_end = false;
    bool denied = false;

private:
    JobView& shown_;
};

class Session {
public:
    Session(Engine& engine, Examination& exam, const DecryptionRequest& request, SessionFrontEnd& front)
        : engine_(engine), exam_(exam), request_(request), front_(front) {}

    SessionOutcome run();

private:
    SessionOutcome refuse_erased();
    SessionOutcome decrypt();
    // Deletes the message file, if the session's message is still the file
    // its path leads to; the register remembers the message either way.
    // Returns the error's text when the file could not be deleted, which is
    // reported once the user has read why it was to go.
    std::string delete_message_file();

    Engine& engine_;
    Examination& exam_;
    const DecryptionRequest& request_;
    SessionFrontEnd& front_;
    std::shared_ptr<const OpenedFile> message_;
};

SessionOutcome Session::run() {
    message_ = std::make_shared<const OpenedFile>(request_.message_path);
    engine_.request.input_file = message_;

    get_info(exam_, engine_, request_.message_path);
    if (exam_.info_ok == 'N') {
        if (exam_.tries_left == 'E') return refuse_erased();
        front_.show_verdict(exam_.info_text, false);
        return {SessionEnd::refused, exam_.info_text};
    }
    if (!front_.show_verdict(exam_.info_text, true)) return {SessionEnd::cancelled, {}};

    // The user may have taken a while over the verdict; another copy of the
    // program may have used up the message's last try meanwhile.
    if (exam_.tries_left != 'U' && registered_tries(exam_.message_id, engine_.bands) == 'E') {
        exam_.tries_left = 'E';
        exam_.info_ok = 'N';
        exam_.info_text = text::previously_erased;
        return refuse_erased();
    }
    return decrypt();
}

SessionOutcome Session::refuse_erased() {
    std::string delete_error;
    if (request_.home == MessageHome::file) {
        delete_error = delete_message_file();
    } else {
        front_.clear_editor();
    }
    front_.show_verdict(exam_.info_text, false);
    if (!delete_error.empty()) return {SessionEnd::failed, delete_error};
    return {SessionEnd::refused, exam_.info_text};
}

SessionOutcome Session::decrypt() {
    JobRequest& job = engine_.request;
    job.mode = 'D';
    job.input_path = request_.message_path;
    job.output_path = request_.output_path;
    job.output_name = request_.output_name;

    // A wrong phrase is counted the moment the job finds it, before the job
    // shows "ACCESS DENIED!!!!", and the message goes right after its record.
    // A message file that cannot be deleted is reported after the count,
    // which the user sees all the same.
    std::optional<CountedTry> counted;
    std::string delete_error;
    CountingJobs jobs([&] {
        if (exam_.tries_left == 'U') return;
        counted = wrong_phrase(exam_, engine_);
        if (*counted != CountedTry::tries_left && request_.home == MessageHome::file)
            delete_error = delete_message_file();
    });
    bool ran_to_end = false;
    bool denied = false;
    const bool finished = front_.run_job(
        [&](JobView& shown) {
            ObservedView view(shown);
            run_job(engine_, view, &jobs);
            ran_to_end = view.ran_to_end;
            denied = view.denied;
        },
        engine_.access_denied == 'Y');

    if (counted) {
        const bool erased = *counted != CountedTry::tries_left;
        if (erased && request_.home == MessageHome::screen) front_.clear_editor();
        front_.show_count(exam_.info_text);
        if (!delete_error.empty()) return {SessionEnd::failed, delete_error};
        return {erased ? SessionEnd::erased : SessionEnd::wrong_phrase, exam_.info_text};
    }
    if (!finished) return {SessionEnd::failed, {}};
    if (engine_.phrase_ok == 'N') return {SessionEnd::wrong_phrase, {}};
    if (!ran_to_end || denied || engine_.access_denied == 'Y') return {SessionEnd::refused, {}};
    return {SessionEnd::decrypted, {}};
}

std::string Session::delete_message_file() {
    // The name may be a link to the message: the message goes, and the link
    // that would lead nowhere with it.
    const std::string& name = request_.message_path;
    const std::string file = real_path(name);
    if (!message_->still_at(file)) return {};
    try {
        delete_file(file);
        if (file != name && is_link(name)) delete_file(name);
    } catch (const IoError& error) {
        return error.what();
    }
    return {};
}

}  // namespace

SessionOutcome run_message_session(Engine& engine, Examination& exam, DecryptionRequest request,
                                   SessionFrontEnd& front) {
    RequestCleanup cleanup(engine.request);
    engine.request.phrase = std::move(request.phrase);
    // A short string moves by copy and leaves its characters behind.
    wipe(request.phrase);
    try {
        return Session(engine, exam, request, front).run();
    } catch (const IoError& error) {
        return {SessionEnd::failed, error.what()};
    }
}

void preview_message(Engine& engine, Examination& exam, const std::string& path) {
    RequestCleanup cleanup(engine.request);
    engine.request.input_file = std::make_shared<const OpenedFile>(path);
    get_info(exam, engine, path, RegisterUse::look_only);
}

}  // namespace kx
