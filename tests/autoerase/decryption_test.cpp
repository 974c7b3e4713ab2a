/*
 * Drives decryption end to end through ReadingFixture. Each test encrypts a plaintext, writes it,
 * decrypts it, and checks the engine flags, the view and the output file. expect_decrypted and
 * expect_wrong_phrase bundle the two verdicts. The cases cover both variants, mail and rich-text
 * containers, phrase edge cases, damaged or truncated input, and a failing write. The full-disk
 * case fills engine.request itself and calls run_job so that it can choose its own output path.
 */
#include "autoerase/message_texts.h"
#include "engine/message_format.h"
#include "engine/recognition.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "support/reading_fixture.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

const std::string phrase = "Tuesday at noon";

// Letters come from (i * 7) % 26, with a line feed at every 23rd position, so texts longer than 22
// hold line breaks. Example: i = 1 gives 'h', and i = 22 gives a line feed.
std::string sample_text(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>(i % 23 == 22 ? '\n' : 'a' + (i * 7) % 26);
    return text;
}

class DecryptionTest : public test::ReadingFixture {
protected:
    // The success text is text::decrypted_count followed by the count in decimal.
    std::string count_text(std::uint64_t n) { return text::decrypted_count + std::to_string(n); }

    // A success means phrase flag 'Y', a close button, no denial, one message carrying the
    // plaintext length, and an output file equal to the plaintext.
    void expect_decrypted(const std::string& plaintext) {
        EXPECT_EQ(engine.phrase_ok, 'Y');
        EXPECT_TRUE(view.close_button);
        EXPECT_FALSE(view.access_denied);
        EXPECT_EQ(view.message_texts(), std::vector<std::string>{count_text(plaintext.size())});
        EXPECT_EQ(read_file(output_path()), plaintext);
    }
    // A wrong phrase shows no message box and leaves no output file.
    void expect_wrong_phrase() {
        EXPECT_EQ(engine.phrase_ok, 'N');
        EXPECT_TRUE(view.access_denied);
        EXPECT_TRUE(view.close_button);
        EXPECT_TRUE(view.messages.empty());
        EXPECT_FALSE(file_exists(output_path()));
    }
};

TEST_F(DecryptionTest, RoundTripsInBothVariants) {
    for (char mode : {'E', 'M'}) {
        // The lengths sit on both sides of 19 and 38, the body line length and twice it, and
        // include the empty text.
        for (std::size_t n : {0u, 1u, 18u, 19u, 20u, 38u, 100u}) {
            std::string plaintext = sample_text(n);
            std::string message = put("message", encrypt(mode, plaintext, phrase));
            decrypt(message, phrase);
            SCOPED_TRACE(testing::Message() << mode << " n=" << n);
            expect_decrypted(plaintext);
        }
    }
}

TEST_F(DecryptionTest, EveryByteValueRoundTripsInTheMaximumVariant) {
    std::string binary;
    // 37 is odd, so i * 37 % 256 runs through all 256 byte values in the first 256 steps and again
    // in the next 256.
    for (int i = 0; i < 512; ++i) binary += static_cast<char>(i * 37 % 256);
    // The phrase holds bytes outside the printable range, including 0xFF and 0x80.
    std::string message = put("message", encrypt('M', binary, "\x01\xFF\x80 odd phrase"));
    decrypt(message, "\x01\xFF\x80 odd phrase");
    expect_decrypted(binary);
}

TEST_F(DecryptionTest, EmailMessageInsideMailText) {
    std::string plaintext = "Meet me at the station.\r\n";
    std::string message = encrypt('E', plaintext, phrase);
    const std::string before[] = {
        "From: ann@example.org\r\nSubject: hello\r\n\r\n",
        "From: ann@example.org\nSubject: hello\n\n",
        // the stamp's characters scattered in order, and a false start
        "<<< K X - T R U X <<<KX-TRUX 2.0 do\n<<<<KX-TRUX 2.0 do not alter>>>\n",
    };
    for (const std::string& header : before) {
        // Each mail has header text before the message and a signature after it. The output must
        // equal the plaintext whatever came before.
        std::string path = put("mail", header + message + "\r\n-- \r\nAnn\r\n");
        decrypt(path, phrase);
        expect_decrypted(plaintext);
    }
}

TEST_F(DecryptionTest, WrongPhrasesWriteNothing) {
    std::string message = put("message", encrypt('E', "secret plans", phrase));
    // Being one character short, one character over, or having a single case change at the start
    // or at the end each fails.
    for (const std::string& wrong : {phrase.substr(0, phrase.size() - 1), phrase + "x", std::string("tuesday at noon"),
                                     std::string("Tuesday at nooN")}) {
        decrypt(message, wrong);
        SCOPED_TRACE(wrong);
        expect_wrong_phrase();
    }
}

TEST_F(DecryptionTest, PhraseCutBeforeATildeFails) {
    // '~' and the pad's end mark share a doubled code; every position counts.
    std::string message = put("message", encrypt('E', "secret plans", "almost~there"));
    // A phrase that stops just before the '~' is rejected, while the whole phrase then decrypts
    // the same file.
    decrypt(message, "almost");
    expect_wrong_phrase();
    decrypt(message, "almost~there");
    expect_decrypted("secret plans");
}

TEST_F(DecryptionTest, CharactersApartBy128PassAndShiftTheBody) {
    std::string stored = "abcdefgh";
    std::string shifted = stored;
    // The second phrase character is raised by 128, and the phrase is still accepted.
    shifted[1] = static_cast<char>(shifted[1] + 128);
    std::string plaintext = "ABCDEFGHIJ";
    std::string message = put("message", encrypt('M', plaintext, stored));
    decrypt(message, shifted);
    std::string expected = plaintext;
    // Plaintext positions 1 and 9 come out 128 lower. With an 8-character phrase, the changed
    // character reaches every position equal to 1 mod 8, and a 10-character text has just these
    // two.
    expected[1] = static_cast<char>(expected[1] - 128);
    expected[9] = static_cast<char>(expected[9] - 128);
    expect_decrypted(expected);
}

TEST_F(DecryptionTest, OnlyTheFirst38CharactersOfALongPhraseAreChecked) {
    std::string stored = "0123456789012345678901234567890123456789";  // 40
    std::string plaintext(45, 'p');
    std::string message = put("message", encrypt('E', plaintext, stored));
    for (std::size_t length : {39u, 40u}) {
        // The first 38 characters match and the rest are '#', which makes typed phrases of 39 and
        // 40 characters.
        std::string typed = stored.substr(0, 38) + std::string(length - 38, '#');
        decrypt(message, typed);
        EXPECT_EQ(engine.phrase_ok, 'Y');
        std::string out = read_file(output_path());
        ASSERT_EQ(out.size(), plaintext.size());
        EXPECT_EQ(out.substr(0, 38), plaintext.substr(0, 38));
        // The phrase is accepted, yet the 39th output byte differs from the plaintext. Characters
        // past the 38th still shape the decoding even though they are not checked.
        EXPECT_NE(out[38], 'p');
    }
}

TEST_F(DecryptionTest, MessageInsideARichTextDocumentSkipsFiveBytesPerLine) {
    std::string plaintext = sample_text(60);
    std::string message = encrypt('E', plaintext, phrase);
    // In a rich-text container every full body line is followed by 5 more bytes.
    std::string document = "{\\rtf1\\ansi " + message.substr(0, format::email_body_offset);
    std::size_t pos = format::email_body_offset;
    // 60 characters give 60 / 19 = 3 full lines, each followed by five bytes; the 3-character last
    // line gets none.
    for (std::size_t line = 0; line < plaintext.size() / 19; ++line, pos += format::line_bytes)
        document += message.substr(pos, format::line_bytes) + "\\par ";
    document += message.substr(pos);
    // The closing brace after the message must not disturb the result.
    decrypt(put("doc.rtf", document + "}"), phrase);
    expect_decrypted(plaintext);
}

TEST_F(DecryptionTest, TruncatedMessageEndsWithReadBeyondEnd) {
    std::string message = encrypt('M', sample_text(40), phrase);
    // There are two cuts: three bytes short of the end, and just after the first full body line,
    // which is 19 patterns of 4 bytes plus its 2-byte line break.
    for (std::size_t cut : {message.size() - 3, format::maximum_body_offset + 76 + 2}) {
        std::string path = put("cut", message.substr(0, cut));
        try {
            decrypt(path, phrase);
            ADD_FAILURE() << "no error at " << cut;
        } catch (const IoError& error) {
            // The expected end is IoError code 100 with its fixed text.
            EXPECT_EQ(error.code(), 100);
            EXPECT_STREQ(error.what(), "Read beyond end of file");
        }
        // What was decoded before the cut stays written.
        EXPECT_EQ(read_file(output_path()), sample_text(40).substr(0, read_file(output_path()).size()));
        // Both cuts leave at least the first full line of 19 characters written.
        EXPECT_GE(read_file(output_path()).size(), 19u);
    }
}

TEST_F(DecryptionTest, MissingFinalLineBreakCountsOneLess) {
    std::string message = encrypt('M', "abc", phrase);
    // Dropping the last two bytes leaves off the final line break.
    decrypt(put("cut", message.substr(0, message.size() - 2)), phrase);
    EXPECT_EQ(read_file(output_path()), "abc");
    // All three characters are written, yet the reported count is 2.
    EXPECT_EQ(view.message_texts(), std::vector<std::string>{count_text(2)});
}

TEST_F(DecryptionTest, DamagedPatternsAreDroppedButUseTheirKey) {
    std::string message = encrypt('M', "abcdef", phrase);
    // The second body pattern is overwritten with bytes that yield no output character.
    message.replace(format::maximum_body_offset + 4, 4, std::string("\x00\x20\x20\x20", 4));
    decrypt(put("damaged", message), phrase);
    // 'b' is missing while 'c' to 'f' come out right, so the damaged pattern still moved the key
    // on by one position.
    EXPECT_EQ(read_file(output_path()), "acdef");
}

TEST_F(DecryptionTest, NotAMessageIsRefusedWithoutOutput) {
    decrypt(put("letter", "Dear Bob, nothing to see here.\r\n"), phrase);
    // The engine marks the denial, but the view shows nothing and gets no close button, unlike
    // with a wrong phrase.
    EXPECT_EQ(engine.access_denied, 'Y');
    EXPECT_FALSE(view.close_button);
    EXPECT_FALSE(view.access_denied);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(file_exists(output_path()));
}

TEST_F(DecryptionTest, FullDiskEndsTheJob) {
    // /dev/full opens but fails every write for lack of space. It exists only on some systems,
    // hence the skip.
    if (!file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string message = put("message", encrypt('M', sample_text(30), phrase));
    // The request is filled by hand so that the output goes to /dev/full. view is reset so that
    // only this run's messages are seen.
    engine.request.mode = 'D';
    engine.request.input_path = message;
    engine.request.output_path = "/dev/full";
    engine.request.phrase = phrase;
    view = {};
    try {
        run_job(engine, view, &jobs);
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        // A failed write surfaces as IoError code 101, and no success message is left in the view.
        EXPECT_EQ(error.code(), 101);
    }
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(DecryptionTest, ProgressStepsOncePerPattern) {
    std::string message = put("message", encrypt('M', sample_text(50), phrase));
    decrypt(message, phrase);
    // The run takes one step per plaintext character, and the reported file size is that of the
    // whole input file.
    EXPECT_EQ(view.progress_steps, 50u);
    EXPECT_EQ(view.file_size, read_file(message).size());
}

}  // namespace
}  // namespace kx
