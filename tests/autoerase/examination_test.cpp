/*
 * Tests the examination that runs before decryption and the erase register it keeps. A fresh
 * message with an erase number gets one 78-byte record, and each wrong phrase passed to
 * wrong_phrase counts one try down. The last try marks the message erased, and every later copy is
 * then refused. fail_once shows the order the fixture follows: examine, decrypt with a wrong
 * phrase, then wrong_phrase. PreviewTest checks that preview_message reaches the same verdicts and
 * texts while leaving the register byte for byte as it was.
 */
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
        // The erase number is the fourth argument to encrypt. The content is kept so that
        // copy_again can write the same bytes later.
        std::string content = encrypt(mode, "the plaintext", phrase, erase);
        kept_[name] = content;
        return put(name, content);
    }
    // Writes the message of `name` again, as a later copy would arrive.
    std::string copy_again(const std::string& name) { return put(name, kept_.at(name)); }

    // Reads the whole register file as one string so that tests can check its size and record
    // bytes.
    std::string register_content() { return read_file(register_file_path()); }

    // A full round: examination, wrong phrase, wrong-phrase handling.
    void fail_once(const std::string& path) {
        examine(path);
        // ASSERT stops the test at once if examination refuses the message, and prints the refusal
        // text.
        ASSERT_EQ(exam.info_ok, 'Y') << exam.info_text;
        decrypt(path, "not the phrase");
        // The phrase check must fail before wrong_phrase, otherwise no try would be counted.
        ASSERT_EQ(engine.phrase_ok, 'N');
        wrong_phrase();
    }

private:
    // Content of each message by file name, used by copy_again.
    std::map<std::string, std::string> kept_;
};

TEST_F(ExaminationTest, FreshMessageIsRegisteredWithItsTries) {
    std::string path = message_file('E', '3');
    examine(path);
    EXPECT_EQ(exam.info_ok, 'Y');
    // On a fresh message, tries_left equals the erase number.
    EXPECT_EQ(exam.tries_left, '3');
    EXPECT_EQ(exam.info_text, text::tries('3'));
    EXPECT_EQ(exam.info_text,
              "This encrypted message has only 3 trys, left at guessing the password or phrase, until it is "
              "automactically erased.");

    std::string reg = register_content();
    // Record layout: a zero byte, the 72-byte identity block copied from the message, a 0x04 byte,
    // and a 4-byte pattern; 1 + 72 + 1 + 4 = 78.
    ASSERT_EQ(reg.size(), 78u);
    EXPECT_EQ(reg[0], '\0');
    EXPECT_EQ(reg.substr(1, 72), read_file(path).substr(format::email_identity_offset, 72));
    EXPECT_EQ(reg[73], '\x04');
    // The last four bytes decode with the engine's own bands to the tries left.
    EXPECT_EQ(engine.bands.decode(reinterpret_cast<const std::uint8_t*>(reg.data() + 74)), '3');

    struct stat st {};
    ASSERT_EQ(::stat(register_file_path().c_str(), &st), 0);
    // The register is created readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ExaminationTest, MemoTextsByEraseNumber) {
    struct Case {
        char erase;
        std::string memo;
    };
    // Two or more tries use the counted text, one try has its own text, and 'U' in either case
    // means unlimited.
    for (const Case& c : {Case{'9', text::tries('9')}, Case{'2', text::tries('2')}, Case{'1', text::one_try},
                          Case{'U', text::unlimited}, Case{'u', text::unlimited}}) {
        examine(message_file('M', c.erase));
        EXPECT_EQ(exam.info_ok, 'Y');
        EXPECT_EQ(exam.info_text, c.memo) << c.erase;
    }
}

TEST_F(ExaminationTest, UnlimitedMessagesNeverTouchTheRegister) {
    std::string path = message_file('E', 'U');
    examine(path);
    // A wrong phrase on an unlimited message leaves tries at 'U', and no register file appears.
    decrypt(path, "wrong phrase");
    EXPECT_EQ(exam.tries_left, 'U');
    EXPECT_FALSE(file_exists(register_file_path()));
}

TEST_F(ExaminationTest, CountdownToErasureAndRefusalOfEveryLaterCopy) {
    for (char mode : {'E', 'M'}) {
        SCOPED_TRACE(mode);
        ::unlink(register_file_path().c_str());
        std::string path = message_file(mode, '3');

        // With erase number 3, the first failure leaves 2 tries, the second leaves 1 with the
        // last-guess text, and the third erases.
        fail_once(path);
        EXPECT_EQ(exam.tries_left, '2');
        EXPECT_EQ(exam.info_text, text::wrong_guess + "2 guesses left in guessing the correct password before it's "
                                                      "automactically erased.");
        examine(path);
        EXPECT_EQ(exam.info_text, text::tries('2'));

        decrypt(path, "not the phrase");
        // wrong_phrase reports whether tries remain or the message has just been erased.
        EXPECT_EQ(wrong_phrase(), CountedTry::tries_left);
        EXPECT_EQ(exam.info_text, text::wrong_guess + text::last_guess_left);
        examine(path);
        EXPECT_EQ(exam.info_text, text::one_try);

        decrypt(path, "not the phrase");
        EXPECT_EQ(wrong_phrase(), CountedTry::erased_now);
        EXPECT_EQ(exam.info_text, text::no_guesses_left);
        // 'E' marks the erased state. The record is updated in place, so there is still one
        // 78-byte record.
        EXPECT_EQ(exam.tries_left, 'E');
        EXPECT_EQ(register_content().size(), 78u);

        // Every later copy is refused, with the right phrase too.
        for (MessageHome home : {MessageHome::file, MessageHome::screen}) {
            // The same bytes arrive again as a later copy. Both the file home and the screen home
            // are refused even with the right phrase, and no output appears.
            copy_again("message");
            SessionOutcome outcome = session(path, phrase, home);
            EXPECT_EQ(outcome.end, SessionEnd::refused);
            EXPECT_EQ(outcome.text, text::previously_erased);
            EXPECT_EQ(exam.info_ok, 'N');
            EXPECT_FALSE(file_exists(output_path()));
        }
    }
}

TEST_F(ExaminationTest, RightPhraseLeavesTheCountAsItWas) {
    std::string path = message_file('E', '3');
    // One failure takes the count from 3 to 2. The right phrase afterwards leaves it at 2 and adds
    // no record.
    fail_once(path);
    examine(path);
    decrypt(path, phrase);
    EXPECT_EQ(engine.phrase_ok, 'Y');
    examine(path);
    EXPECT_EQ(exam.info_text, text::tries('2'));
    EXPECT_EQ(register_content().size(), 78u);
}

TEST_F(ExaminationTest, TwoMessagesKeepTheirOwnCounts) {
    std::string first = message_file('E', '5', "first");
    std::string second = message_file('M', '4', "second");
    // Erase 5 failed twice and erase 4 failed once both leave 3, and each message's count sits in
    // its own record.
    fail_once(first);
    fail_once(first);
    fail_once(second);
    examine(first);
    EXPECT_EQ(exam.info_text, text::tries('3'));
    examine(second);
    EXPECT_EQ(exam.info_text, text::tries('3'));
    EXPECT_EQ(register_content().size(), 2 * 78u);
}

TEST_F(ExaminationTest, DamagedRegisterTailIsOverwritten) {
    std::string first = message_file('E', '3', "first");
    examine(first);
    std::string reg = register_content();
    // Seven stray bytes follow the only record, like a second record written only in part.
    write_file(register_file_path(), reg + "partial");
    examine(first);
    // The first record still reads correctly despite the damaged tail.
    EXPECT_EQ(exam.info_text, text::tries('3'));
    std::string second = message_file('E', '2', "second");
    examine(second);
    // The new record replaces the stray bytes instead of following them, so the size is exactly
    // two records.
    EXPECT_EQ(register_content().size(), 2 * 78u);
    examine(first);
    EXPECT_EQ(exam.info_text, text::tries('3'));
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
                          Case{18, "@@PQ", true},                        // erase number 'B'
                          // An erase number that decodes to nothing would lift the limit.
                          Case{18, std::string("\x20\x20\x20\x00", 4), true}}) {
        // Each case starts from a clean message with erase number 3. The pattern index counts
        // 4-byte steps from the identity offset, and index 18 is the erase number right after the
        // 72-byte block.
        std::string content = encrypt('E', "x", phrase, '3');
        content.replace(id + 4 * c.pattern, 4, c.bytes);
        examine(put("message", content));
        // Only the refused cases check for the tampered text.
        EXPECT_EQ(exam.info_ok, c.refused ? 'N' : 'Y') << c.pattern;
        if (c.refused) {
            EXPECT_EQ(exam.info_text, text::tampered);
        }
    }
}

TEST_F(ExaminationTest, NotAMessageIsRefusedInTheMemo) {
    examine(put("letter", "just a letter"));
    EXPECT_EQ(exam.info_ok, 'N');
    EXPECT_EQ(engine.access_denied, 'Y');
    EXPECT_EQ(exam.info_text, "This is not an KX-TRUX version 2.0 encrypted file or message.");
    // Refusing a non-message creates no register file.
    EXPECT_FALSE(file_exists(register_file_path()));
}

TEST_F(ExaminationTest, RegisteringTwiceKeepsOneRecordWithAFreshPattern) {
    std::string path = message_file('M', '7');
    // Examining the same message twice must not add a second record.
    examine(path);
    std::string once = register_content();
    examine(path);
    std::string twice = register_content();
    ASSERT_EQ(twice.size(), 78u);
    // The zero byte, the identity and the marker byte stay the same. The tries pattern is written
    // afresh with different bytes that still decode to '7'.
    EXPECT_EQ(once.substr(0, 74), twice.substr(0, 74));
    EXPECT_NE(once.substr(74), twice.substr(74));
    EXPECT_EQ(engine.bands.decode(reinterpret_cast<const std::uint8_t*>(twice.data() + 74)), '7');
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// The examination that kx-trux-cli info shows: the same verdict, nothing changed.
class PreviewTest : public ExaminationTest {
protected:
    Examination preview(const std::string& path) {
        Examination seen;
        // preview_message writes into a local Examination that is returned, kept apart from the
        // fixture's exam.
        preview_message(engine, seen, path);
        return seen;
    }
};

TEST_F(PreviewTest, PreviewChangesNothing) {
    std::string path = message_file('E', '2');
    Examination seen = preview(path);
    EXPECT_EQ(seen.info_ok, 'Y');
    // The preview also sets the engine's email-variant flag.
    EXPECT_EQ(engine.email_format, 'Y');
    EXPECT_EQ(seen.erase_number, '2');
    EXPECT_EQ(seen.tries_left, '2');
    // found_flag 'N' means there is no record yet, and the preview makes none.
    EXPECT_EQ(seen.found_flag, 'N');
    EXPECT_EQ(seen.info_text, text::tries('2'));
    EXPECT_FALSE(file_exists(register_file_path()));

    // After one counted failure the record is found, and tries drop from 2 to 1.
    fail_once(path);
    seen = preview(path);
    EXPECT_EQ(seen.found_flag, 'Y');
    EXPECT_EQ(seen.tries_left, '1');
    EXPECT_EQ(seen.info_text, text::one_try);

    // A second counted failure erases the message. The register is captured so the next step can
    // show that the preview leaves it unchanged.
    examine(path);
    decrypt(path, "not the phrase");
    wrong_phrase();
    std::string before = register_content();
    seen = preview(path);
    EXPECT_EQ(seen.info_ok, 'N');
    EXPECT_EQ(seen.tries_left, 'E');
    EXPECT_EQ(seen.info_text, text::previously_erased);
    // The message file is still present after previewing an erased message, and the register bytes
    // are unchanged.
    EXPECT_TRUE(file_exists(path));
    EXPECT_EQ(register_content(), before);
}

TEST_F(PreviewTest, PreviewAndExaminationGiveOneVerdict) {
    std::string damaged_erase = encrypt('M', "x", phrase, '3');
    // The erase-number pattern, 72 bytes after the maximum-variant identity offset, is replaced
    // with bytes that decode to nothing.
    damaged_erase.replace(format::maximum_identity_offset + 72, 4, std::string("\x20\x20\x20\x00", 4));
    std::string damaged_letter = encrypt('M', "x", phrase, '3');
    // The first identity pattern is replaced with the same bytes the tampering test uses.
    damaged_letter.replace(format::maximum_identity_offset, 4, "@@PQ");
    for (const std::string& content : {std::string("hello"), damaged_erase, damaged_letter}) {
        std::string path = put("message", content);
        Examination seen = preview(path);
        examine(path);
        EXPECT_EQ(seen.info_ok, 'N');
        EXPECT_EQ(seen.info_text, exam.info_text);
        // For each refusal, preview and examination agree on the text, and the preview reports no
        // erase number.
        EXPECT_EQ(seen.erase_number, ' ');
    }
    // Plain text gets the not-a-message text, and a tampered identity gets the tampered text.
    EXPECT_EQ(preview(put("letter", "hello")).info_text, not_a_message_text);
    EXPECT_EQ(preview(put("tampered", damaged_letter)).info_text, text::tampered);
}

}  // namespace
}  // namespace kx
