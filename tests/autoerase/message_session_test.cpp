/*
 * Tests run_message_session, which examines a message, shows a verdict, then decrypts it or counts
 * a wrong try in a register of erased messages kept below the data folder. Each test builds a
 * message with the fixture's encrypt and put, runs session (or run_message_session directly), then
 * checks the outcome, the scripted front end's log, the files left behind and the status the
 * register stores, read back through stored_status. Hooks such as while_verdict_shown and
 * CheckingView let a test act on or look at the disk between the examination and the job.
 * ConcurrentSessionsTest forks children held at a pipe barrier, so several sessions count from the
 * same verdict.
 */
#include "autoerase/erase_register.h"
#include "autoerase/message_texts.h"
#include "engine/message_format.h"
#include "engine/recognition.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "support/reading_fixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kx {
namespace {

// The phrase every message here is encrypted with; `wrong` is the guess that spends a try.
const std::string phrase = "correct horse";
const std::string wrong = "battery staple";
const std::string plaintext = "the plaintext";

class MessageSessionTest : public test::ReadingFixture {
protected:
    // A message file; not named "message", where the fixture's encryptions write.
    std::string message_file(char erase, const std::string& name = "sent.kx", char mode = 'E') {
        // Encrypts `plaintext` under `phrase` with erase number `erase` (a digit or 'U') and
        // writes it under `name` in the folder; the returned path is what the tests pass to
        // session.
        return put(name, encrypt(mode, plaintext, phrase, erase));
    }
    // The program's data folder inside the test folder; SYSTEM and the register lie below it, and
    // tests plant links or loose modes at each of these levels.
    std::string data_folder_path() const { return folder.file("data-home") + "/kx-trux"; }
    std::string system_folder_path() const { return data_folder_path() + "/SYSTEM"; }
    // The status the register holds for the message in `path`, as `info` tells it.
    std::optional<char> stored_status(const std::string& path) {
        // A fresh engine of its own, so looking at the register does not touch the engine the
        // session under test uses.
        Engine probe{random};
        Examination seen;
        preview_message(probe, seen, path);
        // An unlimited message and one the register holds no record of both give nullopt;
        // otherwise tries_left is the stored status, which the tests expect to be 'E' once the
        // message is erased.
        if (seen.tries_left == 'U' || seen.found_flag != 'Y') return std::nullopt;
        return seen.tries_left;
    }
    static unsigned mode_of(const std::string& path) {
        struct stat st {};
        // lstat, so a link's own mode would be read, never its target's.
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        // Keeps the setuid, setgid and sticky bits with the permissions, so comparing with 0700 is
        // exact.
        return st.st_mode & 07777;
    }
};

TEST_F(MessageSessionTest, RightPhraseDecryptsAfterTheVerdict) {
    std::string path = message_file('3');
    SessionOutcome outcome = session(path, phrase);
    EXPECT_EQ(outcome.end, SessionEnd::decrypted);
    // A right phrase still gets the tries verdict first and then the job; no count line follows.
    EXPECT_EQ(front.log, (std::vector<std::string>{"verdict:" + text::tries('3'), "job"}));
    EXPECT_EQ(read_file(output_path()), plaintext);
    EXPECT_TRUE(view.close_button);
    // Decrypting spends no try: the register still holds 3.
    EXPECT_EQ(stored_status(path), '3');
    // After the session the engine's request holds neither the phrase nor an input file.
    EXPECT_TRUE(engine.request.phrase.empty());
    EXPECT_FALSE(engine.request.input_file);
}

TEST_F(MessageSessionTest, CancelAtTheVerdictRunsNoJob) {
    std::string path = message_file('2');
    // The front end declines at the verdict, so no job runs and no try is spent even with a wrong
    // phrase; the log holds the verdict alone.
    front.go_ahead = false;
    EXPECT_EQ(session(path, wrong).end, SessionEnd::cancelled);
    EXPECT_EQ(front.log.size(), 1u);
    EXPECT_EQ(stored_status(path), '2');
}

TEST_F(MessageSessionTest, WrongPhrasesCountDownAndEraseTheFile) {
    std::string path = message_file('2');
    // 2 -> 1: the first wrong phrase leaves one try, and the file stays.
    SessionOutcome outcome = session(path, wrong);
    EXPECT_EQ(outcome.end, SessionEnd::wrong_phrase);
    EXPECT_EQ(outcome.text, text::wrong_guess + text::last_guess_left);
    EXPECT_EQ(front.log.back(), "count:" + outcome.text);
    EXPECT_TRUE(view.access_denied);
    EXPECT_TRUE(file_exists(path));

    // 1 -> erased: the last try deletes the message and writes no output.
    outcome = session(path, wrong);
    EXPECT_EQ(outcome.end, SessionEnd::erased);
    EXPECT_EQ(outcome.text, text::no_guesses_left);
    EXPECT_FALSE(file_exists(path));
    EXPECT_FALSE(file_exists(output_path()));
}

TEST_F(MessageSessionTest, OnScreenMessageIsClearedInsteadOfDeleted) {
    std::string path = message_file('1');
    // With the message held on screen, erasing clears the editor rather than deleting the file.
    SessionOutcome outcome = session(path, wrong, MessageHome::screen);
    EXPECT_EQ(outcome.end, SessionEnd::erased);
    EXPECT_TRUE(file_exists(path));
    // The editor is cleared before the user reads why.
    ASSERT_GE(front.log.size(), 2u);
    EXPECT_EQ(front.log[front.log.size() - 2], "editor cleared");
    EXPECT_EQ(front.log.back(), "count:" + text::no_guesses_left);

    // The file was never deleted, yet the register remembers the message: the right phrase is
    // refused, and the log holds only this session's two entries, with the editor cleared again
    // before the refusal.
    outcome = session(path, phrase, MessageHome::screen);
    EXPECT_EQ(outcome.end, SessionEnd::refused);
    EXPECT_EQ(front.log, (std::vector<std::string>{"editor cleared", "refused:" + text::previously_erased}));
}

TEST_F(MessageSessionTest, AMessageNamedThroughALinkGoesWithItsLink) {
    std::string path = message_file('1');
    std::string link = folder.file("link.kx");
    // The session is started with the link's name, not the message's.
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    EXPECT_EQ(session(link, wrong).end, SessionEnd::erased);
    EXPECT_FALSE(file_exists(path));
    // Both the message and the link that named it are gone.
    EXPECT_FALSE(is_link(link));
}

TEST_F(MessageSessionTest, ACountThatCannotDeleteItsFileIsShownBeforeTheError) {
    // Root may unlink from a 0555 folder, so the failure this test needs would not occur.
    if (::geteuid() == 0) GTEST_SKIP() << "root deletes from a read-only folder";
    make_private_folders(folder.file("kept"));
    std::string path = put("kept/sent.kx", encrypt('E', plaintext, phrase, '1'));
    // A read-only folder, so unlinking the message fails.
    ASSERT_EQ(::chmod(folder.file("kept").c_str(), 0555), 0);
    // Write access is given back right after this call, so a failed expectation below cannot leave
    // a folder that cannot be removed.
    SessionOutcome outcome = session(path, wrong);
    ::chmod(folder.file("kept").c_str(), 0700);
    EXPECT_EQ(outcome.end, SessionEnd::failed);
    EXPECT_EQ(outcome.text, "File access denied");
    EXPECT_EQ(front.log.back(), "count:" + text::no_guesses_left);
    // The register records the erasure although the file could not be deleted.
    EXPECT_EQ(stored_status(path), 'E');
}

TEST_F(MessageSessionTest, RewritingTheEraseNumberToUnlimitedDoesNotLiftTheLimit) {
    std::string path = message_file('1');
    const std::string sent = read_file(path);
    ASSERT_EQ(session(path, wrong).end, SessionEnd::erased);
    // The erase-number pattern of an unlimited message put in its place.
    std::string unlimited = encrypt('E', plaintext, phrase, 'U');
    // Copying these 4 bytes from the unlimited message makes the edited file's erase number read
    // unlimited, yet the register still finds the erased message and refuses it.
    const std::size_t erase_pattern = format::email_identity_offset + 72;
    std::string edited = sent;
    edited.replace(erase_pattern, 4, unlimited.substr(erase_pattern, 4));
    SessionOutcome outcome = session(put("edited.kx", edited), phrase);
    EXPECT_EQ(outcome.end, SessionEnd::refused);
    EXPECT_EQ(outcome.text, text::previously_erased);
    EXPECT_FALSE(file_exists(output_path()));
}

TEST_F(MessageSessionTest, UnlimitedMessagesAreNeverCounted) {
    std::string path = message_file('U');
    // Three wrong phrases, each only denied: no count reaches the register.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(session(path, wrong).end, SessionEnd::wrong_phrase);
    // The log holds one session's entries: the unlimited verdict and the job, with no count line.
    EXPECT_EQ(front.log, (std::vector<std::string>{"verdict:" + text::unlimited, "job"}));
    // No try was recorded, so the register file is never created.
    EXPECT_FALSE(file_exists(register_file_path()));
}

// What the register said at the moment the job showed "ACCESS DENIED!!!!".
class CheckingView : public test::RecordingJobView {
public:
    // `check` runs just before the recorded denial, while the session is still going, so a test
    // can read the disk at that moment.
    explicit CheckingView(std::function<void()> check) : check_(std::move(check)) {}
    void show_access_denied() override {
        check_();
        RecordingJobView::show_access_denied();
    }

private:
    std::function<void()> check_;
};

TEST_F(MessageSessionTest, TheTryIsOnTheDiskBeforeAnyVerdict) {
    // '3' checks a count that leaves tries (2 stored, file kept); '1' checks the last try ('E'
    // stored, file already deleted).
    for (char erase : {'3', '1'}) {
        std::string path = message_file(erase);
        std::optional<char> at_denial;
        bool file_at_denial = true;
        CheckingView checking([&] {
            // Read through the copy, since for erase '1' the original is gone by the time the
            // denial shows.
            at_denial = stored_status(folder.file("copy"));
            file_at_denial = file_exists(path);
        });
        // A copy with the same content, made before the session, so its status is the message's.
        put("copy", read_file(path));
        front.view = &checking;
        // The session is started directly rather than through session(), so the previous round's
        // log is cleared by hand.
        front.log.clear();
        run_message_session(engine, exam, {path, output_path(), "plain.out", wrong, MessageHome::file}, front);
        EXPECT_TRUE(checking.access_denied);
        EXPECT_EQ(at_denial, erase == '1' ? 'E' : '2') << erase;
        EXPECT_EQ(file_at_denial, erase != '1') << erase;
    }
}

TEST_F(MessageSessionTest, ReplacingTheFileAfterTheExaminationChangesNothing) {
    std::string path = message_file('1');
    // An unlimited message under another phrase, renamed over the examined file while the verdict
    // is up.
    std::string other = put("other", encrypt('E', "another text", wrong, 'U'));
    // The examined message is decrypted, whatever is put under its name meanwhile.
    front.while_verdict_shown = [&] {
        // rename replaces `path` in one step, so the session finds a different file under the same
        // name after its examination.
        ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
    };
    EXPECT_EQ(session(path, phrase).end, SessionEnd::decrypted);

    // The output is the examined message's text, not "another text".
    EXPECT_EQ(read_file(output_path()), plaintext);

    // A wrong phrase counts against the examined message, and the file now
    // under its name is not deleted for it.
    std::string examined = message_file('1', "examined");
    std::string kept = read_file(examined);
    // The replacement and its bytes, to show that the wrong try below leaves it as it is.
    std::string replacement = put("replacement", encrypt('E', "another text", wrong, 'U'));
    std::string replacement_content = read_file(replacement);
    front.while_verdict_shown = [&] {
        ASSERT_EQ(::rename(replacement.c_str(), examined.c_str()), 0);
    };
    EXPECT_EQ(session(examined, wrong).end, SessionEnd::erased);
    // The wrong try erased the examined message, yet the file now under its name is left byte for
    // byte.
    EXPECT_EQ(read_file(examined), replacement_content);

    // The original content under a new name is refused: the erasure was recorded against the
    // examined message.
    EXPECT_EQ(session(put("examined again", kept), phrase).end, SessionEnd::refused);
    EXPECT_EQ(exam.info_text, text::previously_erased);
}

TEST_F(MessageSessionTest, MessageErasedElsewhereWhileTheVerdictIsUpIsRefused) {
    std::string path = message_file('1');
    std::string copy = put("copy", read_file(path));
    front.while_verdict_shown = [&] {
        // Another copy of the program uses up the last try meanwhile.
        Engine other{random};
        Examination other_exam;
        // Examines the copy and spends its single try, erasing the message in the register before
        // this session's job starts.
        get_info(other_exam, other, copy);
        ASSERT_EQ(kx::wrong_phrase(other_exam, other), CountedTry::erased_now);
    };
    SessionOutcome outcome = session(path, phrase);
    // The session is refused after its verdict, and its own file is deleted too.
    EXPECT_EQ(outcome.end, SessionEnd::refused);
    EXPECT_EQ(outcome.text, text::previously_erased);
    EXPECT_FALSE(file_exists(path));
    EXPECT_FALSE(file_exists(output_path()));
}

TEST_F(MessageSessionTest, ScatteredRichTextCharactersAreNoMarker) {
    // Sixty of one letter, unlimited, so only the mail around the message could stop decryption.
    std::string message = encrypt('E', std::string(60, 'q'), phrase, 'U');
    // A brace and a path with a backslash in the mail before the message.
    std::string mail = "From: {ann}\r\nSee C:\\reports\\today\r\n\r\n" + message;
    // The message is found past the mail headers and decrypts in full.
    EXPECT_EQ(session(put("mail", mail), phrase).end, SessionEnd::decrypted);
    EXPECT_EQ(read_file(output_path()), std::string(60, 'q'));
}

// The register's files are the user's own: links and other kinds are refused
// as "File access denied", and nothing is decrypted.
TEST_F(MessageSessionTest, RegisterThatIsNotTheUsersOwnFileIsRefused) {
    // Each case names what is planted and a step that plants it before the session.
    struct Case {
        std::string what;
        std::function<void()> plant;
    };
    // A file the user owns, which a followed link would overwrite; its content is checked after
    // every case.
    const std::string target = folder.file("victim");
    const Case cases[] = {
        {"register is a link",
         [&] {
             make_private_folders(system_folder_path());
             ASSERT_EQ(::symlink(target.c_str(), register_file_path().c_str()), 0);
         }},
        {"register is a dangling link",
         [&] {
             make_private_folders(system_folder_path());
             ASSERT_EQ(::symlink(folder.file("nowhere").c_str(), register_file_path().c_str()), 0);
         }},
        {"register is a FIFO",
         [&] {
             make_private_folders(system_folder_path());
             ASSERT_EQ(::mkfifo(register_file_path().c_str(), 0600), 0);
         }},
        {"register is a folder", [&] { make_private_folders(register_file_path()); }},
        {"SYSTEM is a link",
         [&] {
             make_private_folders(data_folder_path());
             make_private_folders(folder.file("elsewhere"));
             ASSERT_EQ(::symlink(folder.file("elsewhere").c_str(), system_folder_path().c_str()), 0);
         }},
        {"data folder is a link",
         [&] {
             make_private_folders(folder.file("data-home"));
             make_private_folders(folder.file("elsewhere"));
             ASSERT_EQ(::symlink(folder.file("elsewhere").c_str(), data_folder_path().c_str()), 0);
         }},
    };
    // Each round uses a fresh message and rewrites the target, and the folders are removed at its
    // end so the next plant starts from nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = message_file('3');
        write_file(target, "the user's own file");
        c.plant();
        SessionOutcome outcome = session(path, phrase);
        EXPECT_EQ(outcome.end, SessionEnd::failed);
        EXPECT_EQ(outcome.text, "File access denied");
        EXPECT_FALSE(file_exists(output_path()));
        EXPECT_EQ(read_file(target), "the user's own file");
        // The dangling link's target must not be created by following the link.
        EXPECT_FALSE(file_exists(folder.file("nowhere")));
        std::filesystem::remove_all(folder.file("data-home"));
        std::filesystem::remove_all(folder.file("elsewhere"));
    }
}

TEST_F(MessageSessionTest, RegisterOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    std::string path = message_file('3');
    make_private_folders(system_folder_path());
    // Running as root, SYSTEM is handed to uid 4242, so its owner is not the effective user.
    ASSERT_EQ(::chown(system_folder_path().c_str(), 4242, 4242), 0);
    SessionOutcome outcome = session(path, phrase);
    EXPECT_EQ(outcome.end, SessionEnd::failed);
    EXPECT_EQ(outcome.text, "File access denied");
    EXPECT_FALSE(file_exists(output_path()));
}

TEST_F(MessageSessionTest, LooseModesAreTightened) {
    make_private_folders(system_folder_path());
    write_file(register_file_path(), "");
    // The data folder readable by others, SYSTEM open to all, the register readable by others.
    ASSERT_EQ(::chmod(data_folder_path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(system_folder_path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(register_file_path().c_str(), 0644), 0);
    // The session still decrypts: loose modes are tightened, not refused.
    EXPECT_EQ(session(message_file('3'), phrase).end, SessionEnd::decrypted);
    EXPECT_EQ(mode_of(data_folder_path()), 0700u);
    EXPECT_EQ(mode_of(system_folder_path()), 0700u);
    EXPECT_EQ(mode_of(register_file_path()), 0600u);
}

// Several copies of the program at once: each child process runs one
// session with a wrong phrase. All of them have examined their message
// before any of them decrypts, so every count starts from the same verdict.
class ConcurrentSessionsTest : public MessageSessionTest {
protected:
    // Runs one session per path in child processes; returns their outcomes.
    std::vector<SessionEnd> run_together(const std::vector<std::string>& paths, const std::string& typed) {
        // `examined` carries one byte from each child once it shows its verdict; `go` is a barrier
        // the children read until end of file.
        int examined[2], go[2];
        EXPECT_EQ(::pipe(examined), 0);
        EXPECT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        for (const std::string& path : paths) {
            pid_t pid = ::fork();
            if (pid == 0) {
                // Only the parent may hold the barrier's write end, or it never opens.
                ::close(go[1]);
                ::close(examined[0]);
                // _exit skips the atexit handlers and stdio buffers inherited from the test
                // process; the session's end becomes the exit status.
                _exit(child_session(path, typed, examined[1], go[0]));
            }
            children.push_back(pid);
        }
        ::close(examined[1]);
        ::close(go[0]);
        char byte;
        // Waits for a byte from every child, that is, until every session has examined its message
        // and shows its verdict.
        for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(::read(examined[0], &byte, 1), 1);
        ::close(go[1]);  // everyone may decrypt now
        ::close(examined[0]);
        std::vector<SessionEnd> ends;
        for (pid_t pid : children) {
            int status = 0;
            // Children are reaped in fork order, so ends[i] belongs to paths[i].
            EXPECT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status));
            // SessionEnd values travel as exit statuses and are cast back here.
            ends.push_back(static_cast<SessionEnd>(WEXITSTATUS(status)));
        }
        return ends;
    }

    static std::size_t count(const std::vector<SessionEnd>& ends, SessionEnd end) {
        return static_cast<std::size_t>(std::count(ends.begin(), ends.end(), end));
    }

private:
    // Each child builds its own random source, engine, examination and front end, sharing only the
    // files with the others.
    static int child_session(const std::string& path, const std::string& typed, int examined, int go) {
        Random child_random;
        Engine child_engine{child_random};
        Examination child_exam;
        test::RecordingJobView child_view;
        test::ScriptedFrontEnd child_front;
        child_front.view = &child_view;
        // Reports having examined, then blocks until the parent closes `go`'s write end; read
        // returns 0 only once every write end is closed.
        child_front.while_verdict_shown = [&] {
            char byte = 1;
            if (::write(examined, &byte, 1) != 1) _exit(100);
            while (::read(go, &byte, 1) > 0) {
            }
        };
        // Output goes beside each message (path + ".out"), so no two children write the same file.
        SessionOutcome outcome = run_message_session(
            child_engine, child_exam, {path, path + ".out", "out", typed, MessageHome::file}, child_front);
        return static_cast<int>(outcome.end);
    }
};

TEST_F(ConcurrentSessionsTest, EveryTryOnCopiesOfOneMessageCounts) {
    std::string content = encrypt('E', plaintext, phrase, '3');
    std::vector<std::string> copies;
    // Eight copies of one content, which the register must treat as one message.
    for (int i = 0; i < 8; ++i) copies.push_back(put("copy" + std::to_string(i), content));

    std::vector<SessionEnd> ends = run_together(copies, wrong);
    // 3 -> 2 -> 1 -> erased: two tries leave tries, one erases the message,
    // and the other five find it erased, at their count or just before
    // their job. Every copy but the two whose tries left tries is deleted.
    EXPECT_EQ(count(ends, SessionEnd::wrong_phrase), 2u);
    EXPECT_GE(count(ends, SessionEnd::erased), 1u);
    EXPECT_EQ(count(ends, SessionEnd::erased) + count(ends, SessionEnd::refused), 6u);
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(file_exists(copies[i]), ends[i] == SessionEnd::wrong_phrase) << copies[i];
    // One 78-byte record: all eight copies shared a single register record.
    EXPECT_EQ(read_file(register_file_path()).size(), 78u);
    // A further copy finds the message erased.
    EXPECT_EQ(stored_status(put("fresh", content)), 'E');
}

TEST_F(ConcurrentSessionsTest, DifferentMessagesNeverShareARecord) {
    // Several rounds give the racing children more chances to interleave; each round removes the
    // register first, so the record count below is this round's alone.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ::unlink(register_file_path().c_str());
        std::vector<std::string> contents, paths;
        for (int i = 0; i < 4; ++i) {
            // Four separate encryptions, each with one try.
            contents.push_back(encrypt('E', plaintext, phrase, '1'));
            paths.push_back(put("message" + std::to_string(i), contents.back()));
        }
        std::vector<SessionEnd> ends = run_together(paths, wrong);
        EXPECT_EQ(count(ends, SessionEnd::erased), 4u);
        // Four records of 78 bytes: no two messages were folded into one.
        EXPECT_EQ(read_file(register_file_path()).size(), 4 * 78u);
        for (const std::string& content : contents) {
            // Each message is refused afterwards, so each has its own erased record.
            EXPECT_EQ(session(put("fresh copy", content), phrase).end, SessionEnd::refused);
            EXPECT_FALSE(file_exists(output_path()));
        }
    }
}

}  // namespace
}  // namespace kx
