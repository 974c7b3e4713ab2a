// The Tools flows through their gates, with answered dialogs and real files.
#include "tools/tool_flows.h"

#include "autoerase/examination.h"
#include "autoerase/message_jobs.h"
#include "autoerase/message_texts.h"
#include "engine/engine.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "support/child_process.h"
#include "support/reading_fixture.h"
#include "support/recording_job_view.h"
#include "support/scripted_tool_dialogs.h"

#include <QDir>
#include <deque>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

using test::ChooserAnswer;
using test::PasswordAnswer;
using test::ScriptedToolDialogs;

// Each test runs inside the fixture's folder, made the current folder so that bare file names land
// there; TearDown restores the previous folder.
class ToolFlowsTest : public test::ReadingFixture {
protected:
    void SetUp() override {
        ReadingFixture::SetUp();
        saved_folder_ = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(folder.path()));
    }
    void TearDown() override {
        QDir::setCurrent(saved_folder_);
        ReadingFixture::TearDown();
    }

    // Builds a ToolFlows over the fixture's engine, exam and jobs plus the shared state and
    // dialogs, so calls within one test share the same state.
    ToolFlows flows() { return ToolFlows(engine, exam, jobs, state, dialogs); }

    // Answers for a whole encryption or decryption flow.
    void answer(const std::string& input, const std::string& output, const PasswordAnswer& password) {
        // The first chooser answer picks the input and the second the output name; both keep the
        // fixture's folder current.
        dialogs.choosers = {{true, folder.path(), input}, {true, folder.path(), output}};
        dialogs.passwords = {password};
    }

    ToolFlowState state;
    ScriptedToolDialogs dialogs;

private:
    QString saved_folder_;
};

TEST_F(ToolFlowsTest, EncryptionThenDecryptionEndToEnd) {
    put("letter.txt", "Dear Bob,\r\nmeet me at noon.\r\n");
    answer("letter.txt", "letter.kx", {true, "open sesame", "u"});
    flows().EmailEncypt400000patterns1Click();
    // The log order traces the flow: input chooser with an empty action text, save-as chooser,
    // password, then job.
    EXPECT_EQ(dialogs.log.at(0), "chooser:E-Mail Encrypt a file 400,000 patterns|");
    EXPECT_EQ(dialogs.log.at(1), "chooser:Save AS|&Save it");
    EXPECT_EQ(dialogs.log.at(2), "password:Password E-mail encrypt|letter.kx");
    EXPECT_EQ(dialogs.log.at(3), "job:E-mail encrypt information 400,000 patterns|Encrypting character");
    EXPECT_EQ(engine.request.erase_char, 'u');  // passed on as typed
    EXPECT_TRUE(dialogs.job_view.close_button);

    dialogs.log.clear();
    answer("letter.kx", "letter.out", {true, "open sesame", ""});
    flows().Decrypt1Click();
    EXPECT_EQ(dialogs.log.at(0), "chooser:Decrypt a file|&Decrypt it");
    // log.at(1) is the save-as chooser and goes unchecked; decrypting adds "|no erase" to the
    // password line.
    EXPECT_EQ(dialogs.log.at(2), "password:Password Decrypt a file|letter.out|no erase");
    // The information step shows the unlimited text for a message encrypted with erase number 'u'.
    EXPECT_EQ(dialogs.log.at(3), "info:" + text::unlimited);
    EXPECT_EQ(dialogs.log.at(4), "job:Decrypt a file information|Decrypting Character");
    EXPECT_EQ(read_file(folder.file("letter.out")), "Dear Bob,\r\nmeet me at noon.\r\n");
}

// Each case cancels at a different gate. Each one must leave no job, no warning, no output file b
// and chooser_ok at 'N', even in the case where both choosers said yes.
TEST_F(ToolFlowsTest, GatesEndTheCommandSilently) {
    put("a.txt", "text");
    struct Case {
        const char* name;
        std::deque<ChooserAnswer> choosers;
        std::deque<PasswordAnswer> passwords;
    };
    for (const Case& c : {Case{"chooser cancelled", {{false, folder.path(), "a.txt"}}, {}},
                          Case{"save as cancelled", {{true, folder.path(), "a.txt"}, {false, folder.path(), "b"}}, {}},
                          Case{"password cancelled",
                               {{true, folder.path(), "a.txt"}, {true, folder.path(), "b"}},
                               {{false, "", ""}}}}) {
        dialogs.log.clear();
        dialogs.choosers = c.choosers;
        dialogs.passwords = c.passwords;
        flows().MaximumEncypt47million1Click();
        EXPECT_FALSE(dialogs.said("job:")) << c.name;
        EXPECT_FALSE(dialogs.said("warning:")) << c.name;
        EXPECT_FALSE(file_exists(folder.file("b"))) << c.name;
        EXPECT_EQ(state.chooser_ok, 'N') << c.name;
    }
}

// Six characters are refused and seven pass. Erase numbers 3, 9, u and U pass, while 0, empty and
// x are refused. A password with a character outside Windows-1252 gets its own warning.
TEST_F(ToolFlowsTest, PasswordAndEraseNumberChecks) {
    put("a.txt", "text");
    struct Case {
        QString password;
        QString erase;
        std::string warning;  // empty: the job runs
    };
    const std::string short_text = tool_text::short_password.toStdString();
    const std::string erase_text = tool_text::bad_erase_number.toStdString();
    for (const Case& c : {Case{"123456", "3", short_text}, Case{"1234567", "3", ""}, Case{"1234567", "u", ""},
                          Case{"1234567", "U", ""}, Case{"1234567", "9", ""}, Case{"1234567", "0", erase_text},
                          Case{"1234567", "", erase_text}, Case{"1234567", "x", erase_text},
                          Case{QString::fromUtf8("snow\xE2\x98\x83man"), "3", "The password or phrase holds a character that Windows-1252 has no place for."}}) {
        dialogs.log.clear();
        answer("a.txt", "b", {true, c.password, c.erase});
        flows().EmailEncypt400000patterns1Click();
        SCOPED_TRACE(c.password.toStdString() + " / " + c.erase.toStdString());
        if (c.warning.empty()) {
            EXPECT_TRUE(dialogs.said("job:"));
        } else {
            // A refused input ends with its warning as the last log line and leaves no job line
            // anywhere.
            EXPECT_EQ(dialogs.log.back(), "warning:" + c.warning);
            EXPECT_FALSE(dialogs.said("job:"));
        }
    }
}

// Plain text is refused at the information step: the fourth log line is the not-encrypted text, no
// job runs and go_ahead ends at 'N'.
TEST_F(ToolFlowsTest, RefusedMessageRunsNoJob) {
    put("letter.txt", "not a message");
    answer("letter.txt", "out", {true, "open sesame", ""});
    flows().Decrypt1Click();
    EXPECT_EQ(dialogs.log.at(3), "info:This is not an KX-TRUX version 2.0 encrypted file or message.");
    EXPECT_FALSE(dialogs.said("job:"));
    EXPECT_EQ(state.go_ahead, 'N');
}

// The scripted information dialog sets go_ahead to 'N', so the flow must stop before the job and
// write no output.
TEST_F(ToolFlowsTest, InformationCancelStopsTheDecryption) {
    put("message", encrypt('M', "x", "open sesame", '3'));
    answer("message", "out", {true, "open sesame", ""});
    dialogs.cancel_information = true;
    flows().Decrypt1Click();
    EXPECT_TRUE(dialogs.said("info:" + text::tries('3')));
    EXPECT_FALSE(dialogs.said("job:"));
    EXPECT_FALSE(file_exists(folder.file("out")));
}

// Erase number '2' allows two wrong phrases: each attempt is denied, and after the second the flow
// reports no guesses left and deletes the message file.
TEST_F(ToolFlowsTest, WrongPhrasesCountDownToDeletion) {
    put("message", encrypt('E', "secret", "open sesame", '2'));
    for (int attempt = 0; attempt < 2; ++attempt) {
        dialogs.log.clear();
        answer("message", "out", {true, "wrong phrase", ""});
        flows().Decrypt1Click();
        EXPECT_TRUE(dialogs.job_view.access_denied);
    }
    EXPECT_EQ(dialogs.log.back(), "info:" + text::no_guesses_left);
    EXPECT_FALSE(file_exists(folder.file("message")));
}

// With 'U' wrong phrases are not counted: each of three attempts still ends with a job line, and
// the message file stays.
TEST_F(ToolFlowsTest, UnlimitedMessagesNeverCountWrongPhrases) {
    put("message", encrypt('E', "secret", "open sesame", 'U'));
    for (int attempt = 0; attempt < 3; ++attempt) {
        dialogs.log.clear();
        answer("message", "out", {true, "wrong phrase", ""});
        flows().Decrypt1Click();
        EXPECT_EQ(dialogs.log.back().rfind("job:", 0), 0u);
    }
    EXPECT_TRUE(file_exists(folder.file("message")));
}

// Analyze uses one chooser and no password dialog; its job reports through messages logged as "job
// says:", and command_letter becomes 'A'.
TEST_F(ToolFlowsTest, AnalyzeNeedsOnlyAChooser) {
    put("message", encrypt('M', "abc", "open sesame", 'U'));
    dialogs.choosers = {{true, folder.path(), "message"}};
    flows().analizeClick();
    EXPECT_EQ(dialogs.log.at(0), "chooser:Analyze a file|&Analize it");
    EXPECT_EQ(dialogs.log.at(1), "job:Analize a file information|Analizing Character");
    EXPECT_EQ(dialogs.log.at(2), "job says:there are no letters with the same encrypted pattern");
    EXPECT_EQ(state.command_letter, 'A');
}

// chooser_path joins with exactly one slash, so "/" plus "a.txt" gives "/a.txt", not "//a.txt";
// names starting with '/' are kept, and a leading "~/" becomes the home folder.
TEST_F(ToolFlowsTest, ChooserPathsFollowTheSlashRule) {
    const QString home = QDir::homePath();
    struct Case {
        const char* folder;
        QString name;
        QString path;
    };
    const Case cases[] = {
        {"/", "a.txt", "/a.txt"},
        {"/home/ann", "a.txt", "/home/ann/a.txt"},
        {"/home/ann", "sub/a.txt", "/home/ann/sub/a.txt"},
        // A typed path of its own is taken as it is.
        {"/home/ann", "/srv/letters/a.kx", "/srv/letters/a.kx"},
        {"/", "/a.txt", "/a.txt"},
        {"/home/ann", "~/letters/a.kx", home + "/letters/a.kx"},
        // Only "~/" names the home folder; other names with '~' are file names.
        {"/home/ann", "~a.txt", "/home/ann/~a.txt"},
        {"/home/ann", "a~/b.txt", "/home/ann/a~/b.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(chooser_path(c.folder, c.name), c.path) << c.name.toStdString();

    // Even a cancelled chooser stores the joined path in picked_input_path.
    dialogs.choosers = {{false, "/", "a.txt"}};
    flows().analizeClick();
    EXPECT_EQ(state.picked_input_path, "/a.txt");
}

TEST_F(ToolFlowsTest, ATypedFullPathReachesTheJobUnchanged) {
    put("message", encrypt('M', "abc", "open sesame", 'U'));
    // The chooser was left in another folder; the typed path names the file.
    dialogs.choosers = {{true, "/", folder.file("message")}};
    flows().analizeClick();
    EXPECT_EQ(state.picked_input_path.toStdString(), folder.file("message"));
    EXPECT_EQ(dialogs.log.at(2), "job says:there are no letters with the same encrypted pattern");
}

// Erase asks a yes/no question, then reports the erased name alone; chooser_ok is back at 'N'
// afterwards.
TEST_F(ToolFlowsTest, EraseOverwritesAndDeletesAfterAYes) {
    put("old.txt", "0123456789");
    dialogs.choosers = {{true, folder.path(), "old.txt"}};
    flows().Erase1Click();
    EXPECT_EQ(dialogs.log.at(0), "chooser:Erase a file|&Erase it");
    EXPECT_EQ(dialogs.log.at(1), "ask:" + tool_text::erase_question.toStdString());
    EXPECT_EQ(dialogs.log.at(2), "information:old.txt is erased.");
    EXPECT_FALSE(file_exists(folder.file("old.txt")));
    EXPECT_EQ(state.chooser_ok, 'N');
}

TEST_F(ToolFlowsTest, EraseCases) {
    put("keep.txt", "content");
    struct Case {
        const char* name;
        bool yes;
        std::string last;
    };
    // A No answer ends right after the question; the name "*.txt" ends with an "I/O error 123"
    // line; a missing file is still reported as erased.
    for (const Case& c : {Case{"keep.txt", false, "ask:"}, Case{"*.txt", true, "error:I/O error 123"},
                          Case{"missing.txt", true, "information:missing.txt is erased."}}) {
        dialogs.log.clear();
        dialogs.answer_yes = c.yes;
        dialogs.choosers = {{true, folder.path(), c.name}};
        flows().Erase1Click();
        // Only as many leading characters of the last line are compared as the expected text has.
        EXPECT_EQ(dialogs.log.back().substr(0, c.last.size()), c.last) << c.name;
        EXPECT_EQ(state.chooser_ok, 'N');
    }
    EXPECT_EQ(read_file(folder.file("keep.txt")), "content");
    EXPECT_FALSE(file_exists(folder.file("missing.txt")));
    // Root ignores file mode bits, so the read-only case runs only for other users.
    if (::geteuid() != 0) {
        put("readonly.txt", "keep");
        ::chmod(folder.file("readonly.txt").c_str(), 0444);
        dialogs.answer_yes = true;
        dialogs.choosers = {{true, folder.path(), "readonly.txt"}};
        flows().Erase1Click();
        EXPECT_EQ(dialogs.log.back(), "error:File access denied");
        EXPECT_EQ(read_file(folder.file("readonly.txt")), "keep");
    }
}

// Every one of the five commands must refuse a folder and a FIFO with "File access denied"; each
// run happens in a child process, with 20 passed to run_in_child as its limit.
TEST_F(ToolFlowsTest, InputsThatAreNoFilesAreRefusedAlikeInEveryCommand) {
    ASSERT_EQ(::mkdir(folder.file("folder").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    struct Command {
        const char* name;
        void (ToolFlows::*click)();
    };
    for (const std::string input : {"folder", "fifo"}) {
        for (const Command& command : {Command{"E-mail encrypt", &ToolFlows::EmailEncypt400000patterns1Click},
                                       Command{"Maximum encrypt", &ToolFlows::MaximumEncypt47million1Click},
                                       Command{"Decrypt", &ToolFlows::Decrypt1Click},
                                       Command{"Analyze", &ToolFlows::analizeClick},
                                       Command{"Erase", &ToolFlows::Erase1Click}}) {
            dialogs.log.clear();
            answer(input, "out", {true, "open sesame", "3"});
            // In a child process: a command that waited on the FIFO would hang the test.
            test::ChildEnd end = test::run_in_child(
                [&] {
                    ToolFlows flows = this->flows();
                    (flows.*command.click)();
                    // The child reports through its exit code: 0 only when the last log line is
                    // the access denied error.
                    return dialogs.log.back() == "error:File access denied" ? 0 : 1;
                },
                20);
            EXPECT_TRUE(end.exited && end.code == 0) << command.name << " " << input << ": " << end.code;
            EXPECT_FALSE(file_exists(folder.file("out"))) << command.name << " " << input;
        }
    }
    // The FIFO must still be a FIFO afterwards, so no command replaced or removed it.
    struct stat info {};
    ASSERT_EQ(::lstat(folder.file("fifo").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Erase refuses a symbolic link; reading through link.txt still gives the target's text, so
// neither the link nor its target changed.
TEST_F(ToolFlowsTest, EraseRefusesALinkAndLeavesItAndItsTarget) {
    put("target.txt", "keep me");
    ASSERT_EQ(::symlink(folder.file("target.txt").c_str(), folder.file("link.txt").c_str()), 0);
    dialogs.choosers = {{true, folder.path(), "link.txt"}};
    flows().Erase1Click();
    EXPECT_EQ(dialogs.log.back(), std::string("error:") + erase_text::link_refused);
    EXPECT_EQ(read_file(folder.file("link.txt")), "keep me");
    EXPECT_EQ(read_file(folder.file("target.txt")), "keep me");
}

}  // namespace
}  // namespace kx
