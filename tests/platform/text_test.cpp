/*
 * Tests the text helpers: Windows-1252 to and from UTF-8, the full stop added to error texts, and
 * UTF-8 decoding and encoding of single code points. Conversion to Windows-1252 gives no value
 * when a character has no byte. Input that is not valid UTF-8 passes through unchanged. Bytes with
 * no character in 1252 become U+FFFD on the way to UTF-8.
 */
#include "platform/error_report.h"
#include "platform/utf8.h"
#include "platform/windows1252.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(Windows1252, Utf8TextBecomesItsBytes) {
    struct Case {
        std::string utf8;
        std::optional<std::string> bytes;
    };
    // When the input is valid UTF-8, a character with no 1252 byte makes the whole result nullopt.
    // An invalid sequence, including an overlong one, is returned byte for byte.
    for (const Case& c : {Case{"plain ascii", "plain ascii"}, Case{"caf\xC3\xA9", "caf\xE9"},
                          Case{"\xE2\x82\xAC 5", "\x80 5"},              // euro sign
                          Case{"\xC5\xB8", "\x9F"},                      // Y with diaeresis
                          Case{"\xC3\xBF", "\xFF"},                      //
                          Case{"\xE2\x98\x83 snow", std::nullopt},       // no such byte
                          Case{"\xC2\x81", std::nullopt},                // U+0081: unassigned in 1252
                          Case{"caf\xE9", "caf\xE9"},                    // not UTF-8: taken as it is
                          Case{"\xC0\xAF", "\xC0\xAF"}}) {               // overlong: not UTF-8
        EXPECT_EQ(to_windows1252(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(Windows1252, BytesBecomeUtf8AndBack) {
    std::string all;
    // Every byte but NUL, so the round trip covers the whole table.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = from_windows1252(all);
    EXPECT_TRUE(is_valid_utf8(utf8));
    std::string assigned;
    for (char ch : all)
        if (ch != '\x81' && ch != '\x8D' && ch != '\x8F' && ch != '\x90' && ch != '\x9D') assigned += ch;
    EXPECT_EQ(to_windows1252(from_windows1252(assigned)), assigned);
    // An unassigned byte becomes U+FFFD, so it cannot round-trip.
    EXPECT_EQ(from_windows1252("\x81"), "\xEF\xBF\xBD");
}

// By the cases, a full stop follows a final letter or digit ("123" gets one), not a final '.' or
// '!', and empty text stays empty.
TEST(ApplicationErrorText, AppendsAFullStopAfterLettersOnly) {
    EXPECT_EQ(application_error_text("Disk full"), "Disk full.");
    EXPECT_EQ(application_error_text("I/O error 123"), "I/O error 123.");
    EXPECT_EQ(application_error_text("Failed to Load Stream"), "Failed to Load Stream.");
    EXPECT_EQ(application_error_text("done."), "done.");
    EXPECT_EQ(application_error_text("really!"), "really!");
    EXPECT_EQ(application_error_text(""), "");
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// decode_utf8 reads one code point at pos and moves pos past the sequence. On any malformed input
// it gives nullopt and leaves pos where it was.
TEST(Utf8, DecodesEachLengthAndRefusesMalformedSequencesInPlace) {
    struct Case {
        std::string bytes;
        std::optional<char32_t> code_point;
    };
    const Case cases[] = {
        {"A", U'A'},
        {"\xC3\xA9", U'\u00E9'},
        {"\xE2\x82\xAC", U'\u20AC'},
        {"\xF0\x9F\x98\x80", U'\U0001F600'},
        {"\xC0\x80", std::nullopt},          // overlong NUL
        {"\xE0\x80\xAF", std::nullopt},      // overlong '/'
        {"\xED\xA0\x80", std::nullopt},      // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt},  // past U+10FFFF
        {"\xE2\x82", std::nullopt},          // cut short
        {"\x80", std::nullopt},              // a continuation byte alone
        {"\xC3" "A", std::nullopt},          // a lead byte without its continuation
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(decode_utf8(c.bytes, pos), c.code_point) << c.bytes;
        // Each case is one whole sequence, so success must move pos to the end and failure must
        // leave it at 0.
        EXPECT_EQ(pos, c.code_point ? c.bytes.size() : 0u) << c.bytes;
    }
}

// append_utf8 writes one to four bytes by size of the code point. A surrogate or a value past
// U+10FFFF is written as U+FFFD.
TEST(Utf8, AppendWritesEveryLengthAndReplacesWhatIsNoCharacter) {
    std::string out;
    for (char32_t cp : {U'A', U'\u00E9', U'\u20AC', U'\U0001F600'}) append_utf8(out, cp);
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    out.clear();
    append_utf8(out, 0xD800);
    append_utf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kx
