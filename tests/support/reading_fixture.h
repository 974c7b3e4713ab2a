#pragma once

#include "autoerase/erase_register.h"
#include "autoerase/examination.h"
#include "autoerase/message_jobs.h"
#include "autoerase/message_session.h"
#include "support/engine_fixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kx::test {

// A decryption session's front end answered from a script, with a log of
// what it showed: "verdict:" (accepted) or "refused:" and the text, "job",
// "count:" and the text, "editor cleared".
class ScriptedFrontEnd : public SessionFrontEnd {
public:
    bool show_verdict(const std::string& text, bool accepted) override {
        log.push_back((accepted ? "verdict:" : "refused:") + text);
        if (while_verdict_shown) std::exchange(while_verdict_shown, {})();
        return go_ahead;
    }
    // Errors of the job reach the session.
    bool run_job(const std::function<void(JobView&)>& job, bool refused_before) override {
        log.push_back(refused_before ? "job refused before" : "job");
        job(*view);
        return true;
    }
    void show_count(const std::string& text) override { log.push_back("count:" + text); }
    void clear_editor() override { log.push_back("editor cleared"); }

    bool go_ahead = true;
    // Runs once, while the first verdict is up: what the user or another
    // program does meanwhile.
    std::function<void()> while_verdict_shown;
    JobView* view = nullptr;
    std::vector<std::string> log;
};

// Encrypts, examines and decrypts messages in a temporary folder, with the
// register of erased messages under a data folder of its own.
class ReadingFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `content` to a file of the folder and returns its path.
    std::string put(const std::string& name, const std::string& content);

    // Runs a decryption job of `message_path` into "plain.out" with `phrase`.
    void decrypt(const std::string& message_path, const std::string& phrase);
    // Runs an analysis job of `message_path`.
    void analyse(const std::string& message_path);
    // Examines the message (`GETINFO`), registering it.
    void examine(const std::string& message_path);
    // After a wrong phrase: `WrongPhrase`.
    CountedTry wrong_phrase();
    // A whole decryption session of `message_path` into "plain.out", shown
    // in `front` (its job in `view`).
    SessionOutcome session(const std::string& message_path, const std::string& phrase,
                           MessageHome home = MessageHome::file);

    std::string output_path() const { return folder.file("plain.out"); }

    ReadingJobs jobs;
    Examination exam;
    ScriptedFrontEnd front;

private:
    std::string saved_data_home_;
};

}  // namespace kx::test
