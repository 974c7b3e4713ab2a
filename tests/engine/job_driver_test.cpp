/*
 * Runs whole jobs through run_job with the engine fixture and a recording view. The tests check
 * the refusals raised before any output is written, the order of those checks, and what happens on
 * write errors. A refused job must raise a single warning box with the access-denied button, no
 * close button and no output file, while an accepted job shows the close button. Inputs that are
 * not files run in a child process, and counter_all's percentage text is checked separately.
 */
#include "autoerase/message_jobs.h"
#include "engine/job_driver.h"
#include "engine/message_format.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "support/child_process.h"
#include "support/engine_fixture.h"
#include "support/not_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

class JobDriverTest : public test::EngineFixture {
protected:
    // Runs the job and expects it to be refused with `text` and nothing written.
    void expect_refused_with(const std::string& text) {
        run_job(engine, view);
        EXPECT_EQ(view.message_texts(), std::vector<std::string>{text});
        EXPECT_EQ(view.messages.at(0).first, BoxKind::warning);
        EXPECT_TRUE(view.access_denied);
        EXPECT_FALSE(view.close_button);
        EXPECT_FALSE(file_exists(folder.file("message")));
    }
};

TEST_F(JobDriverTest, MissingInputIsReportedAsInUse) {
    request_encryption('M', "x", "secret!");
    // A path that does not exist is reported with the in-use text.
    engine.request.input_path = folder.file("missing");
    expect_refused_with(job_text::file_in_use);
}

TEST_F(JobDriverTest, InputsThatAreNoFilesAreRefusedAtOnceInEveryMode) {
    ReadingJobs jobs;
    for (const test::NotAFile& input : test::make_not_files(folder)) {
        for (char mode : {'E', 'M', 'D', 'A'}) {
            request_encryption(mode, "x", "secret!");
            engine.request.input_path = input.path;
            // In a child process: a job that waited on the FIFO would hang the test.
            test::ChildEnd end = test::run_in_child(
                [&] {
                    // The child exits 0 only when the job throws NotAFileError with the
                    // access-denied code before any message reaches the view. It exits 1 when the
                    // job returns and 2 for any other NotAFileError.
                    try {
                        run_job(engine, view, &jobs);
                        return 1;
                    } catch (const NotAFileError& error) {
                        return error.code() == io_code::access_denied && view.messages.empty() ? 0 : 2;
                    }
                },
                20);
            // Passes only if the child exited on its own with code 0.
            EXPECT_TRUE(end.exited && end.code == 0)
                << input.kind << " " << mode << ": code " << end.code << ", signal " << end.signal;
            EXPECT_FALSE(file_exists(folder.file("message"))) << input.kind << " " << mode;
        }
    }
}

TEST_F(JobDriverTest, EmptyOutputPathIsRefusedExceptForAnalysis) {
    for (char mode : {'E', 'M', 'D'}) {
        request_encryption(mode, "x", "secret!");
        engine.request.output_path.clear();
        // Clears what the previous run recorded, so each mode is judged on its own.
        view = {};
        expect_refused_with(job_text::forgot_file_name);
    }
    // Analysis ('A') accepts an empty output path, showing no message and no access-denied button.
    request_encryption('A', "x", "secret!");
    engine.request.output_path.clear();
    view = {};
    run_job(engine, view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(view.access_denied);
}

TEST_F(JobDriverTest, OutputNamingTheInputIsRefused) {
    for (char mode : {'E', 'M', 'D'}) {
        request_encryption(mode, "precious", "secret!");
        // A spelling with a doubled slash and a dot segment still names the input, and so does a
        // symlink to it. Each is refused, and the input keeps its content.
        for (const std::string& spelling : {folder.file("plain"), folder.path() + "//./plain"}) {
            engine.request.output_path = spelling;
            view = {};
            expect_refused_with(job_text::same_file);
            EXPECT_EQ(read_file(folder.file("plain")), "precious");
        }
        ASSERT_EQ(::symlink(folder.file("plain").c_str(), folder.file("link").c_str()), 0);
        engine.request.output_path = folder.file("link");
        view = {};
        expect_refused_with(job_text::same_file);
        EXPECT_EQ(read_file(folder.file("plain")), "precious");
        delete_file(folder.file("link"));
    }
}

TEST_F(JobDriverTest, EmailPhraseMustBePrintableAscii) {
    // The refused phrases contain a byte above 127, a tab, DEL, and a leading byte 0x80.
    for (const std::string& phrase : {std::string("caf\xE9 au lait"), std::string("tab\there!"),
                                      std::string("del\x7F" "eted"), std::string("\x80" "abcdefg")}) {
        request_encryption('E', "plain text", phrase);
        view = {};
        expect_refused_with(job_text::email_phrase);
    }
    // The maximum variant takes any phrase.
    request_encryption('M', "plain text", "caf\xE9 au lait");
    view = {};
    run_job(engine, view);
    EXPECT_TRUE(view.close_button);
}

struct TextCase {
    std::string content;
    bool text;
};

class TextTest : public JobDriverTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTest, EmailEncryptionTakesTextFilesOnly) {
    request_encryption('E', GetParam().content, "secret!");
    if (GetParam().text) {
        run_job(engine, view);
        EXPECT_TRUE(view.close_button);
        EXPECT_TRUE(view.messages.empty());
    } else {
        expect_refused_with(job_text::not_text);
    }
}

// NUL, tab, line feed, form feed, carriage return and backspace count as text. A bell, 0x01, DEL
// and UTF-8 bytes above 127 do not.
INSTANTIATE_TEST_SUITE_P(Bytes, TextTest,
                         ::testing::Values(TextCase{std::string("a\0b", 3), true}, TextCase{"a\tb", true},
                                           TextCase{"a\nb", true}, TextCase{"a\fb", true}, TextCase{"a\rb", true},
                                           TextCase{"a\bb~", true}, TextCase{"a\ab", false},
                                           TextCase{"\x01", false}, TextCase{"a\x7F", false},
                                           TextCase{"caf\xC3\xA9", false}));

TEST_F(JobDriverTest, ChecksRunInTheirOrder) {
    // Every check would fail; the first one in order speaks.
    request_encryption('E', "\x07", "caf\xE9!!!!");
    engine.request.output_path = engine.request.input_path;
    expect_refused_with(job_text::same_file);
    // Without the same-file fault, the phrase rule comes before the text test.
    engine.request.output_path = folder.file("message");
    view = {};
    expect_refused_with(job_text::email_phrase);
}

TEST_F(JobDriverTest, SizeAndNameAreShownBeforeTheChecks) {
    request_encryption('E', "\x07\x07\x07", "secret!");
    engine.request.output_name = "letter.kx";
    run_job(engine, view);
    // The content is not text, so the job is refused, yet the size and output name reach the view
    // first.
    EXPECT_EQ(view.file_size, 3u);
    EXPECT_EQ(view.output_name, "letter.kx");
}

TEST_F(JobDriverTest, ReadOnlyInputEncrypts) {
    request_encryption('M', "read only", "secret!");
    ::chmod(folder.file("plain").c_str(), 0444);
    // Read-only permissions on the input do not stop encryption.
    run_job(engine, view);
    EXPECT_TRUE(view.close_button);
    EXPECT_TRUE(file_exists(folder.file("message")));
}

TEST_F(JobDriverTest, UnknownModeShowsNeitherButton) {
    // A mode other than E, M, D or A gives neither a refusal nor a completion.
    request_encryption('Q', "x", "secret!");
    run_job(engine, view);
    EXPECT_FALSE(view.close_button);
    EXPECT_FALSE(view.access_denied);
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(JobDriverTest, FullDiskEndsTheJobWithItsError) {
    if (!file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    request_encryption('M', std::string(40'000, 'z'), "secret!");
    // Writes to /dev/full fail, and the job raises IoError with code 101 and the text "Disk full".
    engine.request.output_path = "/dev/full";
    try {
        run_job(engine, view);
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), 101);
        EXPECT_STREQ(error.what(), "Disk full");
    }
    EXPECT_FALSE(view.close_button);
    // The engine is ready for the next job.
    EXPECT_EQ(engine.output, nullptr);
    EXPECT_EQ(engine.input, nullptr);
}

TEST_F(JobDriverTest, OutputInAMissingFolderIsAnError) {
    request_encryption('M', "x", "secret!");
    engine.request.output_path = folder.file("none/message");
    try {
        run_job(engine, view);
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        // Output in a folder that does not exist raises IoError with code 2 rather than a refusal
        // box.
        EXPECT_EQ(error.code(), 2);
    }
}

TEST(CounterAll, ShowsTheRoundedPercentage) {
    struct Case {
        std::uint64_t count, size;
        const char* text;
    };
    // 1/3 shows 33 and 2/3 shows 67, so the percentage rounds to nearest. A size of 0 shows 0, and
    // counts above 32 bits still give 50.
    for (Case c : {Case{50, 100, "50"}, Case{1, 3, "33"}, Case{2, 3, "67"}, Case{100, 100, "100"},
                   Case{1, 1000, "0"}, Case{1, 0, "0"}, Case{3'000'000'000ull, 6'000'000'000ull, "50"}}) {
        test::RecordingJobView view;
        counter_all(view, c.count, c.size);
        // Each call records exactly one progress step.
        EXPECT_EQ(view.progress_steps, 1u);
        EXPECT_EQ(view.last_step.count, c.count);
        EXPECT_EQ(view.last_step.percent_text(), c.text) << c.count << "/" << c.size;
    }
}

}  // namespace
}  // namespace kx
