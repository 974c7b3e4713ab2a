// Runs the built kx-trux-cli on files in a temporary folder, with its data
// folder (and so the register of erased messages) inside that folder.
#include "engine/message_format.h"
#include "platform/file_ops.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace kx {
namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char ch : text) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

class CliTest : public ::testing::Test {
protected:
    test::TempFolder folder;

    std::string path(const std::string& name) const { return folder.file(name); }
    void put(const std::string& name, const std::string& content) { write_file(path(name), content); }
    std::string get(const std::string& name) { return read_file(path(name)); }
    bool exists(const std::string& name) { return file_exists(path(name)); }

    // Runs the program in the folder, without a controlling terminal, with
    // `input` on standard input.
    CliRun run(const std::vector<std::string>& args, const std::string& input = "") {
        put(".stdin", input);
        // Built by appending: for `"literal" + std::string&&` GCC 12 at -O3
        // reports a false -Wrestrict inside libstdc++'s string insert.
        std::string command = "cd ";
        command += quoted(folder.path());
        command += " && XDG_DATA_HOME=";
        command += quoted(path("data"));
        command += " setsid -w ";
        command += quoted(KX_CLI_PATH);
        for (const std::string& arg : args) {
            command += ' ';
            command += quoted(arg);
        }
        command += " <.stdin >.stdout 2>.stderr";
        int raw = std::system(command.c_str());
        CliRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, get(".stdout"), get(".stderr")};
        return result;
    }

    // Encrypts "plain" into `message` with the phrase in "phrase".
    void encrypt(const std::string& variant, const std::string& erase, const std::string& message = "message") {
        CliRun r = run({"encrypt", variant, "--erase", erase, "--phrase-file", "phrase", "plain", message});
        ASSERT_EQ(r.status, 0) << r.err;
    }

    std::string register_file() { return path("data/kx-trux/SYSTEM/y86328v.csh"); }
};

TEST_F(CliTest, RoundTripsInBothVariants) {
    put("phrase", "open sesame 42\n");
    put("plain", "Dear Ann,\r\nthe key is under the mat.\r\n");
    for (const std::string variant : {"--email", "--maximum"}) {
        encrypt(variant, "U");
        CliRun info = run({"info", "message"});
        EXPECT_EQ(info.status, 0);
        EXPECT_NE(info.out.find(variant == "--email" ? "e-mail" : "maximum"), std::string::npos) << info.out;
        CliRun r = run({"decrypt", "--phrase-file", "phrase", "message", "plain.out"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(get("plain.out"), get("plain"));
        EXPECT_NE(r.err.find("This encrypted message has been set for UNLIMITED guesses from the sender."),
                  std::string::npos);
        EXPECT_NE(r.err.find("The number of Decrpyted characters in this file is :" + std::to_string(get("plain").size())),
                  std::string::npos);
    }
    EXPECT_FALSE(file_exists(register_file()));
}

TEST_F(CliTest, BinaryFileWithALatinPhraseFromStandardInput) {
    std::string binary;
    for (int i = 0; i < 300; ++i) binary += static_cast<char>(i * 11 % 256);
    put("plain", binary);
    const std::string phrase = "caf\xC3\xA9 cr\xC3\xA8me\r\n";  // UTF-8, CR LF line end
    ASSERT_EQ(run({"encrypt", "--maximum", "--phrase-file", "-", "plain", "message"}, phrase).status, 0);
    EXPECT_EQ(run({"decrypt", "--phrase-file", "-", "message", "out"}, phrase).status, 0);
    EXPECT_EQ(get("out"), binary);
    // The same phrase read as Windows-1252 bytes is the same key.
    EXPECT_EQ(run({"decrypt", "--phrase-file", "-", "message", "out2"}, "caf\xE9 cr\xE8me\n").status, 0);
    EXPECT_EQ(get("out2"), binary);
}

TEST_F(CliTest, TriesCountDownToErasureAndLaterCopiesAreRefused) {
    put("phrase", "right phrase\n");
    put("wrong", "wrong phrase\n");
    put("plain", "secret\n");
    encrypt("--email", "2");
    std::string copy = get("message");

    CliRun first = run({"decrypt", "--phrase-file", "wrong", "message", "out"});
    EXPECT_EQ(first.status, 1);
    EXPECT_NE(first.err.find("1 last guess left"), std::string::npos) << first.err;
    EXPECT_FALSE(exists("out"));
    EXPECT_NE(run({"info", "message"}).out.find("Tries left on this machine: 1"), std::string::npos);

    CliRun last = run({"decrypt", "--phrase-file", "wrong", "message", "out"});
    EXPECT_EQ(last.status, 1);
    EXPECT_NE(last.err.find("You have no more guesses left"), std::string::npos) << last.err;
    EXPECT_FALSE(exists("message"));

    put("message", copy);
    CliRun info = run({"info", "message"});
    EXPECT_EQ(info.status, 3);
    EXPECT_TRUE(exists("message"));  // info changes nothing
    CliRun again = run({"decrypt", "--phrase-file", "phrase", "message", "out"});
    EXPECT_EQ(again.status, 3);
    EXPECT_NE(again.err.find("previously erased"), std::string::npos) << again.err;
    EXPECT_FALSE(exists("message"));
    EXPECT_FALSE(exists("out"));
}

struct ExitCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;  // a part of standard error
};

class CliExitStatus : public CliTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CliExitStatus, SaysWhyAndExitsWithItsStatus) {
    put("phrase", "open sesame\n");
    put("short", "six 66\n");
    put("long", std::string(41, 'x') + "\n");
    put("snowman", "snow \xE2\x98\x83 man\n");
    put("plain", "a letter\n");
    put("binary", std::string("\x01\x02\x03", 3));
    put("letter", "no message here\n");
    put("empty-phrase", "");
    encrypt("--maximum", "3", "message");
    CliRun r = run(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliExitStatus,
    ::testing::Values(
        ExitCase{"encrypted", {"encrypt", "--email", "--phrase-file", "phrase", "plain", "out"}, 0, ""},
        ExitCase{"wrong_phrase", {"decrypt", "--phrase-file", "short", "message", "out"}, 2, "less than 7"},
        ExitCase{"no_sub_command", {}, 2, "missing sub-command"},
        ExitCase{"unknown_option", {"encrypt", "--email", "--fast", "plain", "out"}, 2, "unknown option"},
        ExitCase{"no_variant", {"encrypt", "--phrase-file", "phrase", "plain", "out"}, 2, "--email or --maximum"},
        ExitCase{"bad_erase", {"encrypt", "--email", "--erase", "0", "plain", "out"}, 2, "1 through 9 or U"},
        ExitCase{"missing_output", {"decrypt", "--phrase-file", "phrase", "message"}, 2, "INPUT and OUTPUT"},
        ExitCase{"long_phrase", {"encrypt", "--email", "--phrase-file", "long", "plain", "out"}, 2, "at most 40"},
        ExitCase{"not_1252", {"encrypt", "--maximum", "--phrase-file", "snowman", "plain", "out"}, 2, "Windows-1252"},
        ExitCase{"empty_phrase", {"encrypt", "--email", "--phrase-file", "empty-phrase", "plain", "out"}, 2,
                 "less than 7"},
        ExitCase{"no_terminal", {"encrypt", "--email", "plain", "out"}, 2, "--phrase-file"},
        ExitCase{"not_text", {"encrypt", "--email", "--phrase-file", "phrase", "binary", "out"}, 3,
                 "This is not a text file use maxium encryption for this file"},
        ExitCase{"same_file", {"encrypt", "--maximum", "--phrase-file", "phrase", "plain", "./plain"}, 3,
                 "The file to write is the file being read."},
        ExitCase{"not_a_message", {"decrypt", "--phrase-file", "phrase", "letter", "out"}, 3,
                 "This is not an KX-TRUX version 2.0 encrypted file or message."},
        ExitCase{"analyze_not_a_message", {"analyze", "letter"}, 3, "This is not an KX-TRUX"},
        ExitCase{"missing_input", {"encrypt", "--email", "--phrase-file", "phrase", "nothing", "out"}, 3,
                 "being used by another program"},
        ExitCase{"missing_message", {"decrypt", "--phrase-file", "phrase", "nothing", "out"}, 4, "File not found."},
        ExitCase{"missing_folder", {"encrypt", "--email", "--phrase-file", "phrase", "plain", "no/out"}, 4,
                 "File not found."},
        ExitCase{"phrase_file_missing", {"decrypt", "--phrase-file", "nothing", "message", "out"}, 2,
                 "File not found"},
        ExitCase{"analyzed", {"analyze", "message"}, 0, "there are no letters with the same encrypted pattern"},
        ExitCase{"info", {"info", "message"}, 0, "only 3 trys"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, WrongPhraseIsStatusOne) {
    put("phrase", "open sesame\n");
    put("wrong", "open sesame!\n");
    put("plain", "x");
    encrypt("--maximum", "U");
    CliRun r = run({"decrypt", "--phrase-file", "wrong", "message", "out"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ACCESS DENIED!!!!"), std::string::npos);
    EXPECT_TRUE(exists("message"));  // unlimited: nothing counted
    EXPECT_FALSE(file_exists(register_file()));
}

// A message whose body patterns are all one pattern repeated: the analysis
// warns, and a script sees it in the exit status alone
// (`kx-trux-cli analyze msg.kx && echo "no warning"`).
TEST_F(CliTest, AnalyzeWarningHasItsOwnStatus) {
    put("phrase", "open sesame\n");
    put("plain", std::string(60, 'a'));
    encrypt("--maximum", "U");
    std::string message = get("message");
    const std::size_t body = format::maximum_body_offset;
    const std::string first = message.substr(body, 4);
    for (std::size_t i = 1; i < 60; ++i) message.replace(body + 4 * i + 2 * (i / 19), 4, first);
    put("message", message);

    CliRun r = run({"analyze", "message"});
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_NE(r.err.find("there are 59 letter(s) with the same encrypted pattern."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("this is too to high, encrypt again or use longer phrase or cut message in half"),
              std::string::npos)
        << r.err;
}

TEST_F(CliTest, HelpAndVersion) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"encrypt", "--help"}, {"decrypt", "--help"}, {"analyze", "--help"},
          {"info", "--help"}}) {
        CliRun r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Usage: kx-trux-cli", 0), 0u) << r.out;
    }
    CliRun help = run({"--help"});
    EXPECT_NE(help.out.find(".kx"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("5 analyze warned that too many patterns repeat"), std::string::npos) << help.out;
    CliRun v = run({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "kx-trux-cli 2.0\n");
}

TEST_F(CliTest, NoProgressBarWhenStandardErrorIsNoTerminal) {
    put("phrase", "open sesame\n");
    put("plain", std::string(300, 'z'));
    CliRun r = run({"encrypt", "--maximum", "--phrase-file", "phrase", "plain", "message"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace kx
