/*
 * Tests id_check, which reads the input file and sets the engine's email_format, recognised_flag
 * and access_denied verdicts, the identity copy, and the pattern count and character range of the
 * variant found. An email message may follow mail headers, with lines_before_stamp counting the
 * '\r' characters before the stamp. A maximum message must start at byte 0. A cut email header
 * ends with an IoError instead of a verdict.
 */
#include "engine/message_format.h"
#include "engine/recognition.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

class RecognitionTest : public test::EngineFixture {
protected:
    // Recognises `content` written to a file; returns the engine's verdict.
    void recognise(const std::string& content) {
        write_file(folder.file("input"), content);
        engine.request.input_path = folder.file("input");
        // Reset so that any 'Y' read afterwards can only come from id_check.
        engine.access_denied = 'N';
        id_check(engine);
    }
    // A refusal sets all three flags; recognised_flag and email_format both stay 'N'.
    void expect_refused() {
        EXPECT_EQ(engine.access_denied, 'Y');
        EXPECT_EQ(engine.recognised_flag, 'N');
        EXPECT_EQ(engine.email_format, 'N');
    }
};

TEST_F(RecognitionTest, EmailMessageAfterMailHeaders) {
    std::string message = encrypt('E', "hello", "secret!");
    for (const std::string& header : {std::string(), std::string("From: ann\r\nTo: bob\r\n\r\n"),
                                      std::string("From: ann\nTo: bob\n\n"),
                                      std::string("Subject: <<<KX <<<<KX-TRUX {\\rt\r\n")}) {
        recognise(header + message);
        EXPECT_EQ(engine.email_format, 'Y');
        EXPECT_EQ(engine.recognised_flag, 'Y');
        EXPECT_EQ(engine.access_denied, 'N');
        // The count is of '\r' only, so the LF-only header expects 0 and the CRLF header expects
        // 3.
        EXPECT_EQ(engine.lines_before_stamp, static_cast<std::uint64_t>(std::count(header.begin(), header.end(), '\r')));
        // The 76 bytes at the email identity offset are copied as they stand.
        EXPECT_EQ(engine.identity_copy, message.substr(format::email_identity_offset, 76));
        EXPECT_EQ(engine.pattern_count, 400'000u);
        // Email patterns use bytes 32 up to 125.
        EXPECT_EQ(engine.char_base, 32);
        EXPECT_EQ(engine.char_span, 94);
    }
}

TEST_F(RecognitionTest, FourAnglesDoNotStartAStamp) {
    std::string stamp(format::start_stamp);
    // One extra '<' before the start stamp is enough to leave the content unrecognised.
    recognise("<" + stamp + "\r\n");
    EXPECT_EQ(engine.email_format, 'N');
    expect_refused();
}

TEST_F(RecognitionTest, MaximumMessageIsRecognisedFromByteZeroOnly) {
    std::string message = encrypt('M', "hello", "secret!");
    recognise(message);
    EXPECT_EQ(engine.email_format, 'N');
    EXPECT_EQ(engine.recognised_flag, 'Y');
    EXPECT_EQ(engine.access_denied, 'N');
    EXPECT_EQ(engine.pattern_count, 4'700'000u);
    // Maximum patterns use bytes 14 up to 253.
    EXPECT_EQ(engine.char_base, 14);
    EXPECT_EQ(engine.char_span, 240);

    // A single leading CRLF is enough to refuse a maximum message.
    recognise("\r\n" + message);
    expect_refused();
}

TEST_F(RecognitionTest, NonMessagesAreRefusedWhateverTheirLength) {
    // Content from empty to 5000 bytes, plus text that only resembles a stamp, is refused in every
    // case.
    for (const std::string& content : {std::string(), std::string("short"), std::string(75, 'x'),
                                       std::string(5000, 'y'), std::string("<<<KX-TRUX 2.0 do not alter")}) {
        recognise(content);
        expect_refused();
    }
}

TEST_F(RecognitionTest, SignaturePatternAboveEveryBandIsNotedButRecognised) {
    std::string message = encrypt('M', "hello", "secret!");
    // 253^4 = 4,097,152,081 exceeds 256 * 4,700,000 = 1,203,200,000, so no band holds the product;
    // access is denied, yet the message is still recognised.
    message.replace(8, 4, "\xFD\xFD\xFD\xFD");  // product above 256 * 4,700,000
    recognise(message);
    EXPECT_EQ(engine.access_denied, 'Y');
    EXPECT_EQ(engine.recognised_flag, 'Y');

    // A zero byte makes the product 0, which decodes to no code, so the whole message is refused.
    message.replace(8, 4, std::string("\x00\x20\x20\x20", 4));  // product 0: no code
    recognise(message);
    expect_refused();
}

TEST_F(RecognitionTest, EmailMessageCutInsideItsHeaderIsAReadError) {
    std::string message = encrypt('E', "hello", "secret!");
    // The file is cut to 200 bytes, which ends inside the email header.
    write_file(folder.file("input"), message.substr(0, 200));
    engine.request.input_path = folder.file("input");
    try {
        id_check(engine);
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), 100);
    }
}

}  // namespace
}  // namespace kx
