/*
 * Encrypts plaintexts through the engine fixture in modes 'E' and 'M' and reads the resulting
 * messages back. The tests check size, line layout, signature, password and identity blocks, body
 * keying and the progress reported to the view. block_codes decodes a run of patterns at an offset
 * with the engine's bands, so each test compares decoded codes with values built from the phrase
 * or plaintext.
 */
#include "engine/message_format.h"
#include "support/engine_fixture.h"
#include "support/message_reading.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using test::block_codes;

class EncryptionTest : public test::EngineFixture {
protected:
    static constexpr const char* phrase7 = "secret!";
};

// Each plaintext byte takes four characters, and each full line of 19 bytes adds a two-character
// line break. For 'E' and 20 bytes that is 312 + 80 + 2 = 394.
std::size_t expected_size(char mode, std::size_t n) { return (mode == 'E' ? 312 : 314) + 4 * n + 2 * (n / 19); }

std::string text_of_length(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

TEST_F(EncryptionTest, MessageSizeFollowsFromThePlaintextSize) {
    for (char mode : {'E', 'M'}) {
        for (std::size_t n : {0u, 1u, 18u, 19u, 20u, 38u}) {
            std::string message = encrypt(mode, text_of_length(n), phrase7);
            EXPECT_EQ(message.size(), expected_size(mode, n)) << mode << " n=" << n;
        }
    }
}

TEST_F(EncryptionTest, EmailMessageLayout) {
    std::string message = encrypt('E', text_of_length(20), phrase7);
    EXPECT_EQ(message.substr(0, 32), "<<<KX-TRUX 2.0 do not alter>>>\r\n");
    // Header lines end at fixed places; a full body line, a line of one pattern.
    for (std::size_t end : {108u, 186u, 264u, 342u, 348u}) EXPECT_EQ(message.substr(end, 2), "\r\n") << end;
    // Header lines of 19 four-character patterns end at 108, 186 and 264. The 20-byte body gives a
    // full line ending at 342 and a one-pattern line ending at 348. The 44-character end line
    // starts at 350, making 394 characters in all.
    EXPECT_EQ(message.substr(350), "<<<KX-TRUX 2.0 end message do not alter>>>\r\n");
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 7);
}

TEST_F(EncryptionTest, EmptyPlaintextMakesAnEmptyBodyLineAndNoProgress) {
    std::string message = encrypt('M', "", phrase7);
    // The 314-character 'M' message ends in two line breaks with an empty body line between them.
    EXPECT_EQ(message.substr(310, 4), "\r\n\r\n");
    EXPECT_EQ(view.progress_steps, 0u);
    EXPECT_EQ(view.file_size, 0u);
}

TEST_F(EncryptionTest, NineteenBytesMakeAFullLineAndAnEmptyOne) {
    std::string message = encrypt('M', text_of_length(19), phrase7);
    EXPECT_EQ(message.substr(312 + 76), "\r\n\r\n");
}

TEST_F(EncryptionTest, SignatureBlockHoldsTheDoubledSignature) {
    std::string message = encrypt('M', "x", phrase7);
    std::vector<int> expected;
    // Each signature character is written as its code doubled modulo 256.
    for (char ch : format::signature) expected.push_back((2 * static_cast<unsigned char>(ch)) % 256);
    EXPECT_EQ(block_codes(message, 0, 19, engine.bands), expected);
}

struct PasswordCase {
    std::string phrase;
    std::string block;  // the 38 characters the block carries
};

class PasswordBlock : public EncryptionTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordBlock, CarriesTheFirst38CharactersOfThePaddedPhrase) {
    for (char mode : {'E', 'M'}) {
        std::string message = encrypt(mode, "body", GetParam().phrase);
        std::vector<int> expected;
        for (char ch : GetParam().block) expected.push_back((2 * static_cast<unsigned char>(ch)) % 256);
        std::size_t offset = mode == 'E' ? format::email_password_offset : format::maximum_password_offset;
        EXPECT_EQ(block_codes(message, offset, 38, engine.bands), expected) << mode;
    }
}

// Prefixes of 37, 38 and all 40 of these letters show the rule. A phrase shorter than 38 is padded
// with format::pad, and a longer one is cut to 38.
const std::string forty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";

INSTANTIATE_TEST_SUITE_P(
    PhraseLengths, PasswordBlock,
    ::testing::Values(PasswordCase{"secret!", "secret!\xFE" "739102k47283910273645192837465"},
                      PasswordCase{forty.substr(0, 37), forty.substr(0, 37) + "\xFE"},
                      PasswordCase{forty.substr(0, 38), forty.substr(0, 38)},
                      PasswordCase{forty, forty.substr(0, 38)}));

struct IdentityCase {
    char erase;
    char written;
};

class IdentityBlock : public EncryptionTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(IdentityBlock, CarriesTheLettersAndTheUpperCasedEraseNumber) {
    for (char mode : {'E', 'M'}) {
        std::string message = encrypt(mode, "body", phrase7, GetParam().erase);
        std::vector<int> expected;
        // The eighteen letters A to R come first, undoubled, followed by the erase character
        // upper-cased.
        for (char letter = 'A'; letter <= 'R'; ++letter) expected.push_back(letter);
        expected.push_back(GetParam().written);
        std::size_t offset = mode == 'E' ? format::email_identity_offset : format::maximum_identity_offset;
        EXPECT_EQ(block_codes(message, offset, 19, engine.bands), expected) << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(EraseNumbers, IdentityBlock,
                         ::testing::Values(IdentityCase{'1', '1'}, IdentityCase{'9', '9'}, IdentityCase{'U', 'U'},
                                           IdentityCase{'u', 'U'}));

// Reads the body back with the phrase as typed.
std::string decode_body(const std::string& message, std::size_t offset, std::size_t n, const std::string& phrase,
                        const BandTable& bands) {
    std::string plain;
    std::vector<int> codes = block_codes(message, offset, n, bands);
    for (std::size_t i = 0; i < codes.size(); ++i)
        plain += static_cast<char>((codes[i] - static_cast<unsigned char>(phrase[i % phrase.size()]) + 256) % 256);
    return plain;
}

TEST_F(EncryptionTest, BodyIsKeyedWithThePhraseAsTypedNeverThePad) {
    std::string plaintext = "Dear Ann, the keys are under the mat.\r\n";
    // Phrases of 39 and 40 characters are longer than the password block. A body keyed with the
    // padded or cut phrase would not decode back to the plaintext here.
    for (const std::string& phrase : {std::string(phrase7), forty.substr(0, 39), forty}) {
        std::string message = encrypt('E', plaintext, phrase);
        EXPECT_EQ(decode_body(message, format::email_body_offset, plaintext.size(), phrase, engine.bands), plaintext);
    }
    std::string binary;
    // Every byte value, with a phrase holding bytes above 127, checks that keying wraps modulo 256
    // in the 'M' variant.
    for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
    std::string message = encrypt('M', binary, "\x80\xFF\x01 wide phrase");
    EXPECT_EQ(decode_body(message, format::maximum_body_offset, 256, "\x80\xFF\x01 wide phrase", engine.bands),
              binary);
}

TEST_F(EncryptionTest, WorkedKeying) {
    // Body byte 72 with key character 107 is written as code 179; 200 with 100 as 44.
    std::string message = encrypt('M', "H", "kkkkkkk");
    // The key is added modulo 256: 72 + 107 = 179, and 200 + 100 = 300, which wraps to 44.
    EXPECT_EQ(block_codes(message, format::maximum_body_offset, 1, engine.bands), std::vector<int>{179});
    message = encrypt('M', "\xC8", "ddddddd");
    EXPECT_EQ(block_codes(message, format::maximum_body_offset, 1, engine.bands), std::vector<int>{44});
}

TEST_F(EncryptionTest, SamePlaintextTwiceGivesDifferentMessagesOfOneSize) {
    std::string first = encrypt('E', "same text", phrase7);
    std::string second = encrypt('E', "same text", phrase7);
    EXPECT_EQ(first.size(), second.size());
    // Equal inputs give different messages, while the size depends only on the plaintext length.
    EXPECT_NE(first, second);
}

TEST_F(EncryptionTest, PhraseStaysPaddedAfterTheJob) {
    encrypt('E', "x", phrase7);
    // After the job the engine's phrase holds the typed phrase followed by the pad, while
    // phrase_length keeps the typed length of 7.
    EXPECT_EQ(engine.request.phrase, std::string(phrase7) + std::string(format::pad));
    EXPECT_EQ(engine.phrase_length, 7u);
}

TEST_F(EncryptionTest, ProgressCountsEveryByte) {
    encrypt('M', text_of_length(40), phrase7);
    // There is one progress step per plaintext byte, and the last step, 40 of 40, shows as 100
    // percent.
    EXPECT_EQ(view.progress_steps, 40u);
    EXPECT_EQ(view.last_step.count, 40u);
    EXPECT_EQ(view.last_step.percent_text(), "100");
    EXPECT_EQ(view.output_name, "message");
}

}  // namespace
}  // namespace kx
