// The file a job writes takes its name only when the job is over: a job
// that is killed, ended by a signal, stopped by a full disk or cancelled
// leaves the file that had the name as it was.
#include "engine/job_driver.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "platform/replacing_writer.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/reading_fixture.h"

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

const std::string phrase = "a phrase for the output tests";
const std::string old_content = "the file that had the name before";
// Enough to write several buffers of output before the step the tests act at.
constexpr std::size_t input_size = 50'000;
constexpr std::uint64_t acting_step = 20'000;

// A view that runs `act` once the job has reported `step` progress steps.
class ActingView : public test::RecordingJobView {
public:
    ActingView(std::uint64_t step, std::function<void()> act) : step_(step), act_(std::move(act)) {}
    void show_progress(const ProgressStep& step) override {
        RecordingJobView::show_progress(step);
        if (progress_steps == step_) act_();
    }

private:
    std::uint64_t step_;
    std::function<void()> act_;
};

struct OutputJob {
    const char* name;
    char mode;
};

class JobOutputTest : public test::ReadingFixture, public ::testing::WithParamInterface<OutputJob> {
protected:
    void SetUp() override {
        ReadingFixture::SetUp();
        for (std::size_t i = 0; i < input_size; ++i) plaintext += static_cast<char>('a' + i % 26);
        const char mode = GetParam().mode;
        if (mode == 'D') {
            const std::string message = put("message", encrypt('M', plaintext, phrase));
            engine.request.mode = 'D';
            engine.request.input_path = message;
            engine.request.phrase = phrase;
        } else {
            request_encryption(mode, plaintext, phrase);
        }
        engine.request.output_path = output();
        put("result", old_content);
    }

    std::string output() const { return folder.file("result"); }

    void run(JobView& job_view) { run_job(engine, job_view, &jobs); }

    // The names in the folder other than the fixture's, hidden ones too.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        if (DIR* dir = ::opendir(folder.path().c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != ".." && name != "data-home" && name != "plain" && name != "message")
                    found.push_back(name);
            }
            ::closedir(dir);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    void expect_old_output_alone() {
        EXPECT_EQ(read_file(output()), old_content);
        EXPECT_EQ(names(), std::vector<std::string>{"result"});
    }

    std::string plaintext;
};

TEST_P(JobOutputTest, AFinishedJobReplacesTheFile) {
    ::chmod(output().c_str(), 0604);
    run(view);
    EXPECT_TRUE(view.close_button);
    const std::string written = read_file(output());
    if (GetParam().mode == 'D') {
        EXPECT_EQ(written, plaintext);
    } else {
        EXPECT_GT(written.size(), 4 * input_size);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"result"});
    struct stat info {};
    ASSERT_EQ(::stat(output().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);  // an old file's mode stays
}

TEST_P(JobOutputTest, ANewFileGetsTheModeAnOrdinaryCreateGives) {
    delete_file(output());
    const mode_t old_mask = ::umask(027);
    run(view);
    ::umask(old_mask);
    struct stat info {};
    ASSERT_EQ(::stat(output().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_P(JobOutputTest, AKilledJobLeavesTheOldFile) {
    test::ChildEnd end = test::run_in_child([&] {
        ActingView killing(acting_step, [] { ::raise(SIGKILL); });
        run(killing);
        return 0;
    });
    EXPECT_EQ(end.signal, SIGKILL);
    EXPECT_EQ(read_file(output()), old_content);
    // Nothing could remove the piece written so far: it stays under a hidden
    // name that says what it is, readable by its owner alone.
    const std::vector<std::string> left = names();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left.front().rfind(".result.partial-", 0), 0u) << left.front();
    struct stat info {};
    ASSERT_EQ(::stat(folder.file(left.front()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_P(JobOutputTest, AJobEndedByASignalLeavesTheOldFileAndNoPiece) {
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        test::ChildEnd end = test::run_in_child([&] {
            std::signal(signal_number, SIG_DFL);  // also when the tests run under nohup
            remove_unfinished_replacements_on_termination();
            ActingView ending(acting_step, [signal_number] { ::raise(signal_number); });
            run(ending);
            return 0;
        });
        EXPECT_EQ(end.signal, signal_number);
        expect_old_output_alone();
    }
}

TEST_P(JobOutputTest, AFullDiskLeavesTheOldFile) {
    int reached = 0;
    ActingView filling(acting_step, [&] { reached = test::fill_disk_under(folder.path()); });
    try {
        run(filling);
        ADD_FAILURE() << "the job ended without an error";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), io_code::disk_full);
    }
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(filling.close_button);
    expect_old_output_alone();
}

TEST_P(JobOutputTest, ACancelledJobLeavesTheOldFile) {
    ActingView cancelling(acting_step, [] { throw JobCancelled(); });
    EXPECT_THROW(run(cancelling), JobCancelled);
    expect_old_output_alone();
    // The engine is free for the next job (the job padded the phrase it was given).
    engine.request.phrase = phrase;
    run(view);
    EXPECT_TRUE(view.close_button);
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobOutputTest,
                         ::testing::Values(OutputJob{"email_encryption", 'E'}, OutputJob{"maximum_encryption", 'M'},
                                           OutputJob{"decryption", 'D'}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx
