// Runs the built kx-trux-cli on files in a temporary folder, with its data
// folder (and so the register of erased messages) inside that folder.
#include "engine/message_format.h"
#include "platform/file_ops.h"
#include "platform/secure_erase.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kx {
namespace {

// Exit status and captured standard output and standard error of one run; status is -1 when the
// shell did not exit normally.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Wraps text in single quotes for sh, writing each quote inside as '\'' (close, escaped quote,
// reopen): it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char ch : text) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

class CliTest : public ::testing::Test {
protected:
    // The test's files, the data folder and the captured streams all live in this folder.
    test::TempFolder folder;

    std::string path(const std::string& name) const { return folder.file(name); }
    void put(const std::string& name, const std::string& content) { write_file(path(name), content); }
    std::string get(const std::string& name) { return read_file(path(name)); }
    bool exists(const std::string& name) { return file_exists(path(name)); }

    // Runs the program in the folder, without a controlling terminal, with
    // `input` on standard input. A run that hangs is ended after a minute
    // (status 124).
    CliRun run(const std::vector<std::string>& args, const std::string& input = "") {
        // Standard input comes from a file, so an empty `input` gives the program end of file at
        // once.
        put(".stdin", input);
        // Built by appending: for `"literal" + std::string&&` GCC 12 at -O3
        // reports a false -Wrestrict inside libstdc++'s string insert.
        std::string command = "cd ";
        command += quoted(folder.path());
        command += " && XDG_DATA_HOME=";
        command += quoted(path("data"));
        // setsid starts a new session with no controlling terminal, so the program cannot ask at
        // one; -w makes setsid wait and pass on the program's status.
        command += " setsid -w timeout 60 ";
        command += quoted(KX_CLI_PATH);
        for (const std::string& arg : args) {
            command += ' ';
            command += quoted(arg);
        }
        // The streams go to files named .std*, which hidden_names leaves out.
        command += " <.stdin >.stdout 2>.stderr";
        int raw = std::system(command.c_str());
        // The streams are read back only after the run has ended.
        CliRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, get(".stdout"), get(".stderr")};
        return result;
    }

    // Encrypts "plain" into `message` with the phrase in "phrase".
    void encrypt(const std::string& variant, const std::string& erase, const std::string& message = "message") {
        // The phrase comes from the file "phrase", which the calling test must have written.
        CliRun r = run({"encrypt", variant, "--erase", erase, "--phrase-file", "phrase", "plain", message});
        ASSERT_EQ(r.status, 0) << r.err;
    }

    // Runs a shell command line in the folder; returns std::system's status.
    // Built by appending, as run() is.
    int shell(const std::string& line) {
        std::string command = "cd ";
        command += quoted(folder.path());
        command += " && ";
        command += line;
        return std::system(command.c_str());
    }

    // The register's fixed place below the data folder that run sets through XDG_DATA_HOME.
    std::string register_file() { return path("data/kx-trux/SYSTEM/y86328v.csh"); }

    // What lstat says a name of the folder is: "file", "link", "fifo",
    // "folder", or "" when it names nothing.
    std::string kind_of(const std::string& name) {
        struct stat st {};
        // lstat, so a link is reported as a link and never followed.
        if (::lstat(path(name).c_str(), &st) != 0) return "";
        if (S_ISLNK(st.st_mode)) return "link";
        if (S_ISFIFO(st.st_mode)) return "fifo";
        if (S_ISDIR(st.st_mode)) return "folder";
        return "file";
    }

    // The hidden names of the folder other than the test's own.
    std::vector<std::string> hidden_names() {
        std::vector<std::string> found;
        if (DIR* dir = ::opendir(folder.path().c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                // Skips . and .. and the .stdin, .stdout and .stderr files run writes; anything
                // else hidden was left by the program.
                if (name[0] == '.' && name != "." && name != ".." && name.rfind(".std", 0) != 0) found.push_back(name);
            }
            ::closedir(dir);
        }
        return found;
    }
};

TEST_F(CliTest, RoundTripsInBothVariants) {
    // A phrase with a line end; decrypting with the same file must give the same key.
    put("phrase", "open sesame 42\n");
    // CR LF line ends must come back byte for byte.
    put("plain", "Dear Ann,\r\nthe key is under the mat.\r\n");
    for (const std::string variant : {"--email", "--maximum"}) {
        encrypt(variant, "U");
        CliRun info = run({"info", "message"});
        EXPECT_EQ(info.status, 0);
        // info names the variant the message was made with.
        EXPECT_NE(info.out.find(variant == "--email" ? "e-mail" : "maximum"), std::string::npos) << info.out;
        CliRun r = run({"decrypt", "--phrase-file", "phrase", "message", "plain.out"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(get("plain.out"), get("plain"));
        EXPECT_NE(r.err.find("This encrypted message has been set for UNLIMITED guesses from the sender."),
                  std::string::npos);
        EXPECT_NE(r.err.find("The number of Decrpyted characters in this file is :" + std::to_string(get("plain").size())),
                  std::string::npos);
    }
    // Unlimited messages leave no register behind.
    EXPECT_FALSE(file_exists(register_file()));
}

TEST_F(CliTest, BinaryFileWithALatinPhraseFromStandardInput) {
    std::string binary;
    // 11 shares no factor with 256, so the first 256 bytes take every value once; 300 bytes cover
    // them all.
    for (int i = 0; i < 300; ++i) binary += static_cast<char>(i * 11 % 256);
    put("plain", binary);
    const std::string phrase = "caf\xC3\xA9 cr\xC3\xA8me\r\n";  // UTF-8, CR LF line end
    // "-" reads the phrase from standard input.
    ASSERT_EQ(run({"encrypt", "--maximum", "--phrase-file", "-", "plain", "message"}, phrase).status, 0);
    EXPECT_EQ(run({"decrypt", "--phrase-file", "-", "message", "out"}, phrase).status, 0);
    EXPECT_EQ(get("out"), binary);
    // The same phrase read as Windows-1252 bytes is the same key.
    EXPECT_EQ(run({"decrypt", "--phrase-file", "-", "message", "out2"}, "caf\xE9 cr\xE8me\n").status, 0);
    // LF here against CR LF above shows the line end is not part of the phrase either.
    EXPECT_EQ(get("out2"), binary);
}

TEST_F(CliTest, TriesCountDownToErasureAndLaterCopiesAreRefused) {
    put("phrase", "right phrase\n");
    put("wrong", "wrong phrase\n");
    put("plain", "secret\n");
    encrypt("--email", "2");
    // A copy of the message, to bring back after the erasure.
    std::string copy = get("message");

    CliRun first = run({"decrypt", "--phrase-file", "wrong", "message", "out"});
    // Status 1 for a wrong phrase; no output is written.
    EXPECT_EQ(first.status, 1);
    EXPECT_NE(first.err.find("1 last guess left"), std::string::npos) << first.err;
    EXPECT_FALSE(exists("out"));
    EXPECT_NE(run({"info", "message"}).out.find("Tries left on this machine: 1"), std::string::npos);

    CliRun last = run({"decrypt", "--phrase-file", "wrong", "message", "out"});
    EXPECT_EQ(last.status, 1);
    EXPECT_NE(last.err.find("You have no more guesses left"), std::string::npos) << last.err;
    // The last try deletes the message itself.
    EXPECT_FALSE(exists("message"));

    put("message", copy);
    CliRun info = run({"info", "message"});
    // Status 3 for a copy the register knows as erased.
    EXPECT_EQ(info.status, 3);
    EXPECT_TRUE(exists("message"));  // info changes nothing
    CliRun again = run({"decrypt", "--phrase-file", "phrase", "message", "out"});
    EXPECT_EQ(again.status, 3);
    EXPECT_NE(again.err.find("previously erased"), std::string::npos) << again.err;
    // decrypt, unlike info, deletes the refused copy and writes no output.
    EXPECT_FALSE(exists("message"));
    EXPECT_FALSE(exists("out"));
}

TEST_F(CliTest, CopiesOfTheProgramAtOnceLoseNoTry) {
    put("phrase", "right phrase\n");
    put("wrong", "wrong phrase\n");
    put("plain", "secret\n");
    encrypt("--email", "3");
    const std::string content = get("message");
    // Eight decryptions with a wrong phrase, started together in the background.
    std::string line = "export XDG_DATA_HOME=";
    line += quoted(path("data"));
    line += ';';
    // Each copy is decrypted in the background with a wrong phrase into its own output; the final
    // wait lets the shell return only once all have ended.
    for (int i = 0; i < 8; ++i) {
        const std::string copy = "copy" + std::to_string(i);
        put(copy, content);
        line += ' ';
        line += quoted(KX_CLI_PATH);
        line += " decrypt --phrase-file wrong " + copy + ' ' + copy + ".out 2>/dev/null &";
    }
    line += " wait";
    ASSERT_EQ(shell(line), 0);

    // Three of the tries were counted: the message is erased, whichever copy comes.
    EXPECT_EQ(read_file(register_file()).size(), 78u);
    put("fresh", content);
    CliRun fresh = run({"decrypt", "--phrase-file", "phrase", "fresh", "out"});
    // Status 3: a fresh copy with the right phrase is refused as previously erased.
    EXPECT_EQ(fresh.status, 3);
    EXPECT_NE(fresh.err.find("previously erased"), std::string::npos) << fresh.err;
    EXPECT_FALSE(exists("out"));
    int left = 0;
    for (int i = 0; i < 8; ++i) left += exists("copy" + std::to_string(i)) ? 1 : 0;
    EXPECT_LE(left, 2);  // only copies whose try left tries may remain
}

TEST_F(CliTest, PlantedRegisterLinkIsRefused) {
    put("phrase", "right phrase\n");
    put("plain", "secret\n");
    put("victim", "the user's own file\n");
    encrypt("--maximum", "3");
    // Builds SYSTEM and plants the register as a link to the user's file.
    make_private_folders(path("data/kx-trux/SYSTEM"));
    ASSERT_EQ(::symlink(path("victim").c_str(), register_file().c_str()), 0);
    CliRun r = run({"decrypt", "--phrase-file", "phrase", "message", "out"});
    // Status 4, the file-access status; the linked file keeps its text.
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("File access denied."), std::string::npos) << r.err;
    EXPECT_EQ(get("victim"), "the user's own file\n");
    EXPECT_FALSE(exists("out"));
}

TEST_F(CliTest, DamagedEraseNumberIsTamperedForInfoAndDecrypt) {
    put("phrase", "right phrase\n");
    put("plain", "secret\n");
    encrypt("--maximum", "1");
    std::string message = get("message");
    // The 4 bytes at 234 + 72, the erase-number position this --maximum message is taken to have,
    // are overwritten.
    message.replace(234 + 72, 4, std::string("\x20\x20\x20\x00", 4));  // erase-number pattern decodes to nothing
    put("message", message);
    CliRun info = run({"info", "message"});
    CliRun decrypt = run({"decrypt", "--phrase-file", "phrase", "message", "out"});
    // info and decrypt both report the tamper with status 3.
    for (const CliRun& r : {info, decrypt}) {
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find("has been tampered with or has been altered"), std::string::npos) << r.err;
    }
    // info writes nothing to standard output for a tampered message.
    EXPECT_EQ(info.out, "");
    EXPECT_FALSE(exists("out"));
}

// One command line, the exit status it must give and a piece of text its standard error must
// contain.
struct ExitCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;  // a part of standard error
};

// Runs SaysWhyAndExitsWithItsStatus once per ExitCase listed below.
class CliExitStatus : public CliTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CliExitStatus, SaysWhyAndExitsWithItsStatus) {
    // Inputs for every case: "short" holds a 6-character phrase, "long" 41 characters, "snowman" a
    // character outside Windows-1252, "binary" bytes that are not text, "letter" text with no
    // message, "empty-phrase" nothing.
    put("phrase", "open sesame\n");
    put("short", "six 66\n");
    put("long", std::string(41, 'x') + "\n");
    put("snowman", "snow \xE2\x98\x83 man\n");
    put("plain", "a letter\n");
    put("binary", std::string("\x01\x02\x03", 3));
    put("letter", "no message here\n");
    put("empty-phrase", "");
    // A three-try message for the decrypt, analyze and info cases.
    encrypt("--maximum", "3", "message");
    CliRun r = run(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    // An empty `says` matches any standard error, since find("") returns 0.
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

// As these cases set them, 0 is done, 2 a usage or phrase problem (a missing phrase file
// included), 3 content that is refused, 4 a file that cannot be used; each case is named by its
// `name`.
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
        ExitCase{"erase_nothing", {"erase", "--yes"}, 2, "erase takes one FILE or more"},
        ExitCase{"erase_phrase", {"erase", "--phrase-file", "phrase", "plain"}, 2, "takes no phrase"},
        ExitCase{"yes_elsewhere", {"analyze", "--yes", "message"}, 2, "unknown option"},
        ExitCase{"info", {"info", "message"}, 0, "only 3 trys"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, WrongPhraseIsStatusOne) {
    put("phrase", "open sesame\n");
    // Differs from the right phrase by one character.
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
    // Sixty identical letters under the maximum variant.
    put("phrase", "open sesame\n");
    put("plain", std::string(60, 'a'));
    encrypt("--maximum", "U");
    std::string message = get("message");
    // Body patterns are 4 bytes each, with 2 more bytes after every 19 patterns: i = 18 lands at
    // body + 72, i = 19 at body + 4*19 + 2 = body + 78.
    const std::size_t body = format::maximum_body_offset;
    const std::string first = message.substr(body, 4);
    // Copies the first pattern over the other 59.
    for (std::size_t i = 1; i < 60; ++i) message.replace(body + 4 * i + 2 * (i / 19), 4, first);
    put("message", message);

    CliRun r = run({"analyze", "message"});
    // Status 5 is analyze's own warning status.
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_NE(r.err.find("there are 59 letter(s) with the same encrypted pattern."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("this is too to high, encrypt again or use longer phrase or cut message in half"),
              std::string::npos)
        << r.err;
}

TEST_F(CliTest, HelpAndVersion) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"encrypt", "--help"}, {"decrypt", "--help"}, {"analyze", "--help"},
          {"info", "--help"}, {"erase", "--help"}}) {
        // Each help request ends with status 0 and usage at the start of standard output.
        CliRun r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Usage: kx-trux-cli", 0), 0u) << r.out;
    }
    CliRun help = run({"--help"});
    // The main help mentions the .kx name and lists status 5.
    EXPECT_NE(help.out.find(".kx"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("5 analyze warned that too many patterns repeat"), std::string::npos) << help.out;
    CliRun v = run({"--version"});
    EXPECT_EQ(v.status, 0);
    // The version line exactly, with its line end.
    EXPECT_EQ(v.out, "kx-trux-cli 2.0\n");
}

TEST_F(CliTest, NoProgressBarWhenStandardErrorIsNoTerminal) {
    put("phrase", "open sesame\n");
    put("plain", std::string(300, 'z'));
    CliRun r = run({"encrypt", "--maximum", "--phrase-file", "phrase", "plain", "message"});
    EXPECT_EQ(r.status, 0);
    // Standard error is not a terminal under run, so nothing at all is written to it.
    EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, InputsThatAreNoFilesAreRefusedInEveryCommand) {
    put("phrase", "open sesame\n");
    ASSERT_EQ(::mkdir(path("folder").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    // A folder, a FIFO and a device, each of which every command must refuse.
    for (const std::string input : {"folder", "fifo", "/dev/null"}) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"encrypt", "--email", "--phrase-file", "phrase", input, "out"},
              {"encrypt", "--maximum", "--phrase-file", "phrase", input, "out"},
              {"decrypt", "--phrase-file", "phrase", input, "out"},
              {"analyze", input},
              {"info", input}}) {
            CliRun r = run(command);
            // Status 4 for each input and command, with no output file written.
            EXPECT_EQ(r.status, 4) << command[0] << " " << input;
            EXPECT_EQ(r.err, "File access denied.\n") << command[0] << " " << input;
            EXPECT_FALSE(exists("out"));
            // No hidden temporary file is left in the folder.
            EXPECT_TRUE(hidden_names().empty());
        }
    }
    // The FIFO is still a FIFO after all the runs.
    EXPECT_EQ(kind_of("fifo"), "fifo");
}

TEST_F(CliTest, APhraseFileMayBeAPipe) {
    put("plain", "a letter\n");
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // The writer runs in the background, where opening the FIFO waits until the CLI opens it for
    // reading.
    std::string line = "(printf 'open sesame\\n' > pipe &) && XDG_DATA_HOME=";
    line += quoted(path("data"));
    line += " timeout 60 ";
    line += quoted(KX_CLI_PATH);
    line += " encrypt --email --phrase-file pipe plain message 2>.stderr";
    int raw = shell(line);
    // Status 0 shows a phrase read from a pipe is accepted.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << get(".stderr");
    put("phrase", "open sesame\n");
    EXPECT_EQ(run({"decrypt", "--phrase-file", "phrase", "message", "out"}).status, 0);
    EXPECT_EQ(get("out"), "a letter\n");
}

TEST_F(CliTest, AFullDiskLeavesTheOldOutputWhole) {
    put("phrase", "open sesame\n");
    // At 4 bytes a pattern, the encrypted output of 100 000 letters outgrows the 128k file system.
    put("plain", std::string(100'000, 'x'));
    ASSERT_EQ(::mkdir(path("small").c_str(), 0700), 0);
    // A small file system of its own, where the test may mount one (in a
    // user namespace); the job tests inject a full disk everywhere.
    put("script", "mount -t tmpfs -o size=128k kx-test small || exit 77\n"
                  "printf 'the old message' > small/out\n"
                  "XDG_DATA_HOME=data timeout 60 " + quoted(KX_CLI_PATH) +
                  " encrypt --maximum --phrase-file phrase plain small/out 2>errors\n"
                  "echo $? > status\n"
                  "cat small/out > after\n"
                  "ls -A small > listing\n");
    // unshare -Urm gives a user and mount namespace, so the script can mount tmpfs as a mapped
    // root; its own output is discarded.
    int raw = shell("unshare -Urm sh script >/dev/null 2>&1");
    // Exit 77 from the script, an unshare that fails or no status file means nothing was mounted,
    // so the test is skipped.
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0 || !exists("status"))
        GTEST_SKIP() << "no file system of its own can be mounted here";
    // Status 4 with "Disk full.", the old content still whole, and no temporary file beside it.
    EXPECT_EQ(get("status"), "4\n");
    EXPECT_EQ(get("errors"), "Disk full.\n");
    EXPECT_EQ(get("after"), "the old message");
    EXPECT_EQ(get("listing"), "out\n");
}

TEST_F(CliTest, EraseReachesOnlyTheFilesItNames) {
    // Besides the target: a second hard link to plain, a link to target, a dangling link, a FIFO
    // and a folder.
    put("target", "keep me");
    put("plain", "secret");
    ASSERT_EQ(::link(path("plain").c_str(), path("second").c_str()), 0);
    ASSERT_EQ(::symlink(path("target").c_str(), path("link").c_str()), 0);
    ASSERT_EQ(::symlink(path("nowhere").c_str(), path("dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(path("folder").c_str(), 0700), 0);

    // One run names every kind; each is reported in the order given, and the refusals make the
    // status 4.
    CliRun r = run({"erase", "--yes", "link", "dangling", "fifo", "folder", "plain", "missing"});
    EXPECT_EQ(r.status, 4);
    const std::string link_refused = std::string(": ") + erase_text::link_refused + ".\n";
    EXPECT_EQ(r.err, "link" + link_refused + "dangling" + link_refused +
                         "fifo: File access denied.\n"
                         "folder: File access denied.\n"
                         "plain is erased.\n"
                         "missing is erased.\n");
    // Links are refused and stay links; their targets are neither touched nor created.
    EXPECT_EQ(kind_of("link"), "link");
    EXPECT_EQ(get("target"), "keep me");
    EXPECT_EQ(kind_of("dangling"), "link");
    EXPECT_EQ(kind_of("nowhere"), "");
    EXPECT_EQ(kind_of("fifo"), "fifo");
    EXPECT_EQ(kind_of("folder"), "folder");
    // Only plain is removed; a name that was never there is reported as erased too.
    EXPECT_EQ(kind_of("plain"), "");
    EXPECT_EQ(kind_of("missing"), "");
    // The data is gone under the file's other name too.
    EXPECT_EQ(get("second"), "");
}

TEST_F(CliTest, EraseWithoutATerminalErasesOnlyWithYes) {
    put("plain", "secret");
    CliRun asked = run({"erase", "plain"});
    // Status 2 without a terminal and without --yes; the file is untouched.
    EXPECT_EQ(asked.status, 2);
    EXPECT_NE(asked.err.find("give --yes"), std::string::npos) << asked.err;
    EXPECT_EQ(get("plain"), "secret");
    CliRun erased = run({"erase", "--yes", "plain"});
    EXPECT_EQ(erased.status, 0);
    EXPECT_EQ(erased.err, "plain is erased.\n");
    EXPECT_FALSE(exists("plain"));
}

// Runs the program on a terminal of its own and answers each question it
// asks with the next of `answers`; all the terminal showed is in `err`.
// Status -2: no terminal could be opened.
CliRun run_on_terminal(const std::string& folder, const std::vector<std::string>& args,
                       const std::vector<std::string>& answers) {
    int terminal = -1;
    // forkpty makes a new terminal the child's controlling one; `terminal` is the parent's end of
    // it.
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        // 126 and 127 mark a child that could not change folder or start the program.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        // argv[0] is the program's path.
        std::vector<char*> argv{const_cast<char*>(KX_CLI_PATH)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(KX_CLI_PATH, argv.data());
        ::_exit(127);
    }
    CliRun result{-1, "", ""};
    // forkpty failed: status -2, which the caller takes as no terminal to be had.
    if (pid < 0) return CliRun{-2, "", ""};
    std::size_t answered = 0;
    for (;;) {
        pollfd ready{terminal, POLLIN, 0};
        // A program that hangs is ended after a minute.
        if (::poll(&ready, 1, 60'000) <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        char buffer[512];
        // The program's prompts and messages arrive on the parent's end of the terminal.
        ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // End of file, or any read error other than EINTR, is taken as the program's end.
        if (got <= 0) break;  // the program has ended
        result.err.append(buffer, static_cast<std::size_t>(got));
        std::size_t asked = 0;
        // Counts every "[y/N] " in all output so far, so a prompt split across two reads is
        // counted once it is whole.
        for (std::size_t at = result.err.find("[y/N] "); at != std::string::npos; at = result.err.find("[y/N] ", at + 1))
            ++asked;
        // Answers only prompts not yet answered, one line each; prompts beyond `answers` go
        // unanswered.
        for (; answered < asked && answered < answers.size(); ++answered) {
            const std::string line = answers[answered] + "\n";
            if (::write(terminal, line.data(), line.size()) < 0) break;
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(terminal);
    // -1 when the program was killed or ended by a signal.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST_F(CliTest, EraseAsksAtTheTerminalForEachFile) {
    put("first", "1");
    put("second", "2");
    put("third", "3");
    // "y" and "YES" are taken as yes, "no" as no.
    CliRun r = run_on_terminal(folder.path(), {"erase", "first", "second", "third"}, {"y", "no", "YES"});
    if (r.status == -2) GTEST_SKIP() << "no terminal can be opened here";
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string name : {"first", "second", "third"})
        EXPECT_NE(r.err.find(name + ": " + erase_text::question + " [y/N] "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("first is erased."), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("second is erased."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("third is erased."), std::string::npos) << r.err;
    EXPECT_FALSE(exists("first"));
    EXPECT_EQ(get("second"), "2");
    EXPECT_FALSE(exists("third"));
}

}  // namespace
}  // namespace kx
