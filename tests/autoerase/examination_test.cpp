#include "autoerase/erase_register.h"
#include "autoerase/message_texts.h"
#include "engine/message_format.h"
#include "engine/recognition.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "support/reading_fixture.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace kx {
namespace {

const std::string phrase = "correct horse";

class ExaminationTest : public test::ReadingFixture {
protected:
    // A fresh message with the given erase number, written to `name`.
    std::string message_file(char mode, char erase, const std::string& name = "message") {
        std::string content = encrypt(mode, "the plaintext", phrase, erase);
        kept_[name] = content;
        return put(name, content);
    }
    // Writes the message of `name` again, as a later copy would arrive.
    std::string copy_again(const std::string& name) { return put(name, kept_.at(name)); }

    std::string register_content() { return read_file(register_file_path()); }

    // A full round: examination, wrong phrase, wrong-phrase handling.
    void fail_once(const std::string& path) {
        examine(path);
        ASSERT_EQ(exam.info_ok, 'Y') << info.memo();
        decrypt(path, "not the phrase");
        ASSERT_EQ(engine.phrase_ok, 'N');
        wrong_phrase();
    }

private:
    std::map<std::string, std::string> kept_;
};

TEST_F(ExaminationTest, FreshMessageIsRegisteredWithItsTries) {
    std::string path = message_file('E', '3');
    examine(path);
    EXPECT_EQ(exam.info_ok, 'Y');
    EXPECT_EQ(exam.tries_left, '3');
    EXPECT_EQ(info.memo(), text::tries('3'));
    EXPECT_EQ(info.memo(),
              "This encrypted message has only 3 trys, left at guessing the password or phrase, until it is "
              "automactically erased.");

    std::string reg = register_content();
    ASSERT_EQ(reg.size(), 78u);
    EXPECT_EQ(reg[0], '\0');
    EXPECT_EQ(reg.substr(1, 72), read_file(path).substr(format::email_identity_offset, 72));
    EXPECT_EQ(reg[73], '\x04');
    EXPECT_EQ(engine.bands.decode(reinterpret_cast<const std::uint8_t*>(reg.data() + 74)), '3');

    struct stat st {};
    ASSERT_EQ(::stat(register_file_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ExaminationTest, MemoTextsByEraseNumber) {
    struct Case {
        char erase;
        std::string memo;
    };
    for (const Case& c : {Case{'9', text::tries('9')}, Case{'2', text::tries('2')}, Case{'1', text::one_try},
                          Case{'U', text::unlimited}, Case{'u', text::unlimited}}) {
        examine(message_file('M', c.erase));
        EXPECT_EQ(exam.info_ok, 'Y');
        EXPECT_EQ(info.memo(), c.memo) << c.erase;
    }
}

TEST_F(ExaminationTest, UnlimitedMessagesNeverTouchTheRegister) {
    std::string path = message_file('E', 'U');
    examine(path);
    decrypt(path, "wrong phrase");
    EXPECT_EQ(exam.tries_left, 'U');
    EXPECT_FALSE(file_exists(register_file_path()));
}

TEST_F(ExaminationTest, CountdownToErasureAndRefusalOfEveryLaterCopy) {
    for (char mode : {'E', 'M'}) {
        SCOPED_TRACE(mode);
        ::unlink(register_file_path().c_str());
        std::string path = message_file(mode, '3');

        fail_once(path);
        EXPECT_EQ(exam.tries_left, '2');
        EXPECT_EQ(info.memo(), text::wrong_guess + "2 guesses left in guessing the correct password before it's "
                                                   "automactically erased.");
        examine(path);
        EXPECT_EQ(info.memo(), text::tries('2'));

        decrypt(path, "not the phrase");
        wrong_phrase();
        EXPECT_EQ(info.memo(), text::wrong_guess + text::last_guess_left);
        examine(path);
        EXPECT_EQ(info.memo(), text::one_try);

        decrypt(path, "not the phrase");
        wrong_phrase();
        EXPECT_EQ(info.memo(), text::no_guesses_left);
        EXPECT_EQ(exam.tries_left, 'E');
        EXPECT_FALSE(file_exists(path));
        EXPECT_EQ(window.editor_cleared, 0);
        EXPECT_EQ(register_content().size(), 78u);

        // A fresh copy is refused and deleted on examination; the editor is
        // cleared only when the copy is the text on the screen.
        for (char letter : {'D', ' '}) {
            window.letter = letter;
            copy_again("message");
            examine(path);
            EXPECT_EQ(exam.info_ok, 'N');
            EXPECT_EQ(info.memo(), text::previously_erased);
            EXPECT_FALSE(file_exists(path));
            EXPECT_EQ(window.editor_cleared, letter == ' ' ? 1 : 0);
            window.editor_cleared = 0;
        }
        window.letter = 'D';
    }
}

TEST_F(ExaminationTest, RightPhraseLeavesTheCountAsItWas) {
    std::string path = message_file('E', '3');
    fail_once(path);
    examine(path);
    decrypt(path, phrase);
    EXPECT_EQ(engine.phrase_ok, 'Y');
    examine(path);
    EXPECT_EQ(info.memo(), text::tries('2'));
    EXPECT_EQ(register_content().size(), 78u);
}

TEST_F(ExaminationTest, OnScreenMessageIsClearedInsteadOfDeleted) {
    std::string path = message_file('E', '1');
    window.letter = ' ';
    fail_once(path);
    EXPECT_EQ(exam.tries_left, 'E');
    EXPECT_EQ(window.editor_cleared, 1);
    EXPECT_TRUE(file_exists(path));
}

TEST_F(ExaminationTest, TwoMessagesKeepTheirOwnCounts) {
    std::string first = message_file('E', '5', "first");
    std::string second = message_file('M', '4', "second");
    fail_once(first);
    fail_once(first);
    fail_once(second);
    examine(first);
    EXPECT_EQ(info.memo(), text::tries('3'));
    examine(second);
    EXPECT_EQ(info.memo(), text::tries('3'));
    EXPECT_EQ(register_content().size(), 2 * 78u);
}

TEST_F(ExaminationTest, ErasureIsRememberedBeforeTheFileGoes) {
    std::string path = message_file('E', '1');
    examine(path);
    decrypt(path, "not the phrase");
    // The message file cannot be deleted (it is no longer there); the record is kept all the same.
    std::string moved = folder.file("elsewhere");
    ::rename(path.c_str(), moved.c_str());
    EXPECT_THROW(wrong_phrase(), IoError);
    copy_again("message");
    examine(path);
    EXPECT_EQ(info.memo(), text::previously_erased);
}

TEST_F(ExaminationTest, DamagedRegisterTailIsOverwritten) {
    std::string first = message_file('E', '3', "first");
    examine(first);
    std::string reg = register_content();
    write_file(register_file_path(), reg + "partial");
    examine(first);
    EXPECT_EQ(info.memo(), text::tries('3'));
    std::string second = message_file('E', '2', "second");
    examine(second);
    EXPECT_EQ(register_content().size(), 2 * 78u);
    examine(first);
    EXPECT_EQ(info.memo(), text::tries('3'));
}

TEST_F(ExaminationTest, TamperedIdentityIsRefused) {
    struct Case {
        std::size_t pattern;  // 0-based pattern of the identity block
        std::string bytes;
        bool refused;
    };
    const std::size_t id = format::email_identity_offset;
    // 'B' = 66 lies in 26,400,001..26,800,000; "@@PQ" is 64*64*80*81.
    for (const Case& c : {Case{0, "@@PQ", true},                        // decodes to 'B' where 'A' stands
                          Case{5, std::string("\x20\x20\x20\x00", 4), false},  // decodes to nothing: let through
                          Case{18, "@@PQ", true}}) {                     // erase number 'B'
        std::string content = encrypt('E', "x", phrase, '3');
        content.replace(id + 4 * c.pattern, 4, c.bytes);
        examine(put("message", content));
        EXPECT_EQ(exam.info_ok, c.refused ? 'N' : 'Y') << c.pattern;
        if (c.refused) {
            EXPECT_EQ(info.memo(), text::tampered);
        }
    }
}

TEST_F(ExaminationTest, NotAMessageIsRefusedInTheMemo) {
    examine(put("letter", "just a letter"));
    EXPECT_EQ(exam.info_ok, 'N');
    EXPECT_EQ(engine.access_denied, 'Y');
    EXPECT_EQ(info.memo(), "This is not an KX-TRUX version 2.0 encrypted file or message.");
    EXPECT_FALSE(file_exists(register_file_path()));
}

TEST_F(ExaminationTest, RegisteringTwiceKeepsOneRecordWithAFreshPattern) {
    std::string path = message_file('M', '7');
    examine(path);
    std::string once = register_content();
    examine(path);
    std::string twice = register_content();
    ASSERT_EQ(twice.size(), 78u);
    EXPECT_EQ(once.substr(0, 74), twice.substr(0, 74));
    EXPECT_NE(once.substr(74), twice.substr(74));
    EXPECT_EQ(engine.bands.decode(reinterpret_cast<const std::uint8_t*>(twice.data() + 74)), '7');
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

TEST_F(ExaminationTest, PreviewChangesNothing) {
    std::string path = message_file('E', '2');
    ExaminationPreview preview = preview_examination(engine, path);
    EXPECT_TRUE(preview.accepted);
    EXPECT_TRUE(preview.email);
    EXPECT_EQ(preview.erase_number, '2');
    EXPECT_EQ(preview.tries_left, '2');
    EXPECT_FALSE(preview.registered);
    EXPECT_EQ(preview.verdict, text::tries('2'));
    EXPECT_FALSE(file_exists(register_file_path()));

    fail_once(path);
    preview = preview_examination(engine, path);
    EXPECT_TRUE(preview.registered);
    EXPECT_EQ(preview.tries_left, '1');
    EXPECT_EQ(preview.verdict, text::one_try);

    decrypt(path, "not the phrase");
    examine(path);
    wrong_phrase();
    copy_again("message");
    std::string before = register_content();
    preview = preview_examination(engine, path);
    EXPECT_FALSE(preview.accepted);
    EXPECT_EQ(preview.tries_left, 'E');
    EXPECT_EQ(preview.verdict, text::previously_erased);
    EXPECT_TRUE(file_exists(path));
    EXPECT_EQ(register_content(), before);
}

TEST_F(ExaminationTest, PreviewOfRefusedMessages) {
    EXPECT_EQ(preview_examination(engine, put("letter", "hello")).verdict, not_a_message_text);
    std::string content = encrypt('M', "x", phrase, '3');
    content.replace(format::maximum_identity_offset, 4, "@@PQ");
    ExaminationPreview preview = preview_examination(engine, put("tampered", content));
    EXPECT_FALSE(preview.accepted);
    EXPECT_EQ(preview.verdict, text::tampered);
}

}  // namespace
}  // namespace kx
