#include "platform/error_report.h"
#include "platform/windows1252.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(Windows1252, Utf8TextBecomesItsBytes) {
    struct Case {
        std::string utf8;
        std::optional<std::string> bytes;
    };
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
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = from_windows1252(all);
    EXPECT_TRUE(is_valid_utf8(utf8));
    std::string assigned;
    for (char ch : all)
        if (ch != '\x81' && ch != '\x8D' && ch != '\x8F' && ch != '\x90' && ch != '\x9D') assigned += ch;
    EXPECT_EQ(to_windows1252(from_windows1252(assigned)), assigned);
    EXPECT_EQ(from_windows1252("\x81"), "\xEF\xBF\xBD");
}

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
