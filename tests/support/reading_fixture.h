#pragma once

#include "autoerase/examination.h"
#include "autoerase/message_jobs.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace kx::test {

class RecordingInfoView : public InfoView {
public:
    void show_info_text(const std::string& text) override { texts.push_back(text); }
    std::string memo() const { return texts.empty() ? std::string() : texts.back(); }
    std::vector<std::string> texts;
};

class FakeMainWindow : public MainWindowHooks {
public:
    void file_new() override { ++editor_cleared; }
    char command_letter() const override { return letter; }
    char letter = 'D';
    int editor_cleared = 0;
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
    // Examines the message (`GETINFO`) with a fresh memo.
    void examine(const std::string& message_path);
    // After a wrong phrase: `WrongPhrase` with a fresh memo.
    void wrong_phrase();

    std::string output_path() const { return folder.file("plain.out"); }

    ReadingJobs jobs;
    Examination exam;
    RecordingInfoView info;
    FakeMainWindow window;

private:
    std::string saved_data_home_;
};

}  // namespace kx::test
