#pragma once

#include "autoerase/message_session.h"
#include "engine/job_view.h"

#include <chrono>
#include <string>

namespace kx::cli {

// Prints one line to standard error.
void say(const std::string& text);

// Shows a job on standard error: its messages, one per line, and a progress
// bar when standard error is a terminal.
class ConsoleJobView : public JobView {
public:
    ConsoleJobView();
    ~ConsoleJobView() override;

    void show_file_size(std::uint64_t) override {}
    void show_output_name(const std::string&) override {}
    void show_progress(const ProgressStep& step) override;
    void show_close_button() override {
        end_progress();
        close_shown_ = true;
    }
    void show_access_denied() override;
    void show_message(BoxKind kind, const std::string& text) override;

    // The job ran to its end (the dialog would show its Close button).
    bool ran_to_end() const { return close_shown_; }

private:
    void end_progress();

    bool bar_ = false;
    bool bar_shown_ = false;
    bool close_shown_ = false;
    std::string last_percent_;
    std::chrono::steady_clock::time_point next_draw_{};
};

// A decryption at the terminal: the verdict and the count are printed on
// standard error, and the decryption goes ahead without a question.
class ConsoleSession : public SessionFrontEnd {
public:
    bool show_verdict(const std::string& text, bool) override {
        say(text);
        return true;
    }
    // Errors of the job reach the session, which hands them to the command.
    bool run_job(const std::function<void(JobView&)>& job, bool) override {
        ConsoleJobView view;
        job(view);
        return true;
    }
    void show_count(const std::string& text) override { say(text); }
};

}  // namespace kx::cli
