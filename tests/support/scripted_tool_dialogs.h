/*
 * Implements ToolDialogs without any windows. Each dialog call appends a line with a prefix such
 * as "chooser:", "password:", "info:" or "job:" to log. It takes its answer from the front of
 * choosers or passwords, or from the cancel_information and answer_yes switches. A test fills the
 * queues before it runs a flow, then reads log, job_view and the ToolFlowState that the answers
 * wrote. When a queue is empty, the chooser reports a cancel in folder "." with name "*.txt", and
 * the password dialog leaves go_ahead alone and clears both typed fields.
 */
#pragma once

// Tools dialogs answered from a script, with a log of what they showed.
#include "tools/tool_dialogs.h"
#include "tools/tool_flow_state.h"

#include "platform/io_error.h"
#include "support/reading_fixture.h"
#include "support/recording_job_view.h"

#include <QDir>
#include <deque>
#include <string>
#include <vector>

namespace kx::test {

// One scripted chooser reply: ok becomes chooser_ok 'Y' or 'N', folder becomes the process's
// current folder, and name is what choose_file returns.
struct ChooserAnswer {
    bool ok;
    std::string folder;
    std::string name;
};

// One scripted password reply; ok can only set go_ahead to 'Y', so a false answer leaves go_ahead
// as it was before.
struct PasswordAnswer {
    bool ok;
    QString password;
    QString erase_number;
};

class ScriptedToolDialogs : public ToolDialogs {
public:
    QString choose_file(ToolFlowState& state, const QString& title, const QString& action) override {
        log.push_back("chooser:" + title.toStdString() + "|" + action.toStdString());
        ChooserAnswer answer = choosers.empty() ? ChooserAnswer{false, ".", "*.txt"} : choosers.front();
        if (!choosers.empty()) choosers.pop_front();
        // The folder is applied even for a cancelled answer, so the current folder changes either
        // way.
        QDir::setCurrent(QString::fromStdString(answer.folder));
        state.chooser_ok = answer.ok ? 'Y' : 'N';
        return QString::fromStdString(answer.name);
    }
    void ask_password(ToolFlowState& state, const QString& title, const QString& file_name, bool decrypting) override {
        log.push_back("password:" + title.toStdString() + "|" + file_name.toStdString() + (decrypting ? "|no erase" : ""));
        PasswordAnswer answer = passwords.empty() ? PasswordAnswer{false, {}, {}} : passwords.front();
        if (!passwords.empty()) passwords.pop_front();
        if (answer.ok) state.go_ahead = 'Y';
        state.typed_password = answer.password;
        state.typed_erase_number = answer.erase_number;
    }
    void show_information(ToolFlowState& state, const QString& text) override {
        log.push_back("info:" + text.toStdString());
        if (cancel_information) state.go_ahead = 'N';
    }
    bool run_job(const JobDialogTexts& texts, const std::function<void(JobView&)>& job,
                 const std::function<void(JobView&)>&) override {
        log.push_back("job:" + texts.title.toStdString() + "|" + texts.counter_label.toStdString());
        // Reset before each job, so job_view holds only the calls of the latest job.
        job_view = RecordingJobView{};
        try {
            job(job_view);
        } catch (const IoError& e) {
            log.push_back(std::string("error:") + e.what());
            return false;
        }
        // Job messages are logged only after the job returns; a thrown IoError ends the log with
        // its error line instead.
        for (const auto& message : job_view.message_texts()) log.push_back("job says:" + message);
        return true;
    }
    void warning(const QString& text) override { log.push_back("warning:" + text.toStdString()); }
    void information(const QString& text) override { log.push_back("information:" + text.toStdString()); }
    bool ask_yes_no(const QString& text) override {
        log.push_back("ask:" + text.toStdString());
        return answer_yes;
    }
    void error(const QString& text) override { log.push_back("error:" + text.toStdString()); }

    std::deque<ChooserAnswer> choosers;
    std::deque<PasswordAnswer> passwords;
    bool cancel_information = false;
    bool answer_yes = true;
    std::vector<std::string> log;
    RecordingJobView job_view;

    bool said(const std::string& prefix) const {
        for (const auto& line : log)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

}  // namespace kx::test
