#include "richtext/rtf_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace kx {
namespace {

// The other fields keep their defaults, which the writer shows as 12 pt (\fs24) with no styles and
// no colour.
CharFormat arial() {
    CharFormat format;
    format.face = "Arial";
    return format;
}

RichDocument one_run(const std::string& text, const CharFormat& format = arial()) {
    return RichDocument{{Paragraph{Alignment::left, {TextRun{text, format}}}}};
}

// The body of the RTF for a single left-aligned Arial 12 pt paragraph,
// between the header and "\par".
std::string body_of(const std::string& text) {
    // If the writer's prefix changes, the result is an "<unexpected: …>" string holding the whole
    // RTF, so the failing comparison shows it. rfind picks the last "\par" with CR LF, which is
    // the end of the one paragraph.
    std::string rtf = write_rtf(one_run(text));
    const std::string start = "\\pard\\ql\\f0\\fs24 ";
    std::size_t from = rtf.find(start);
    std::size_t to = rtf.rfind("\\par\r\n");
    if (from == std::string::npos || to == std::string::npos) return "<unexpected: " + rtf + ">";
    // Skips the control words and the space after them, which is a delimiter and not part of the
    // text.
    from += start.size();
    return rtf.substr(from, to - from);
}

TEST(RtfWriter, TinyDocumentExactly) {
    CharFormat bold = arial();
    bold.bold = true;
    CharFormat red = arial();
    red.colour = Colour{255, 0, 0};
    red.half_points = 21;
    CharFormat courier;
    courier.face = "Courier New";
    courier.italic = true;
    courier.underline = true;
    courier.strike_out = true;
    RichDocument document{{
        Paragraph{Alignment::left, {TextRun{"Hello ", arial()}, TextRun{"bold", bold}, TextRun{" world", arial()}}},
        Paragraph{Alignment::centre, {TextRun{"red", red}}},
        Paragraph{Alignment::right, {TextRun{"mono", courier}}},
        Paragraph{Alignment::left, {}},
    }};
    // Font and colour tables list entries in order of first use. Colour entry 0 is empty and
    // stands for the default, so red is \cf1. Each paragraph writes \pard and its alignment, then
    // only the format that differs from the previous run, even across paragraphs. So the second
    // paragraph repeats no \f0, and the third sets \f1 and \fs24 again and returns to \cf0. "\b0
    // world" has two spaces: the delimiter, then the text's own space.
    EXPECT_EQ(write_rtf(document),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
              "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Courier New;}}\r\n"
              "{\\colortbl;\\red255\\green0\\blue0;}\r\n"
              "\\pard\\ql\\f0\\fs24 Hello \\b bold\\b0  world\\par\r\n"
              "\\pard\\qc\\fs21\\cf1 red\\par\r\n"
              "\\pard\\qr\\f1\\fs24\\i\\ul\\strike\\cf0 mono\\par\r\n"
              "\\pard\\ql\\par\r\n"
              "}\r\n");
}

TEST(RtfWriter, EmptyDocument) {
    // Even with no paragraphs, the header and both tables are written; the colour table holds only
    // its default entry.
    EXPECT_EQ(write_rtf(RichDocument{}),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl}\r\n{\\colortbl;}\r\n}\r\n");
}

TEST(RtfWriter, EscapesText) {
    struct Case {
        const char* what;
        std::string text;
        std::string rtf;
    };
    for (const Case& c : {
             Case{"plain", "abc xyz 123", "abc xyz 123"},
             Case{"syntax characters", "a\\b{c}d", "a\\\\b\\{c\\}d"},
             Case{"tab and line break", "a\tb\nc", "a\\tab b\\line c"},
             Case{"Windows-1252 letter", "caf\xC3\xA9", "caf\\u233\\'e9"},
             Case{"Windows-1252 from 0x80..0x9F", "\xE2\x82\xAC\xE2\x80\x9C", "\\u8364\\'80\\u8220\\'93"},
             Case{"no Windows-1252 byte", "\xCE\xA9", "\\u937?"},
             Case{"above 32767 is negative", "\xEF\xBC\x81", "\\u-255?"},
             Case{"surrogate pair", "\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
             Case{"control characters", "a\x01" "b\r\x7F", "a\\u1?b\\u13?\\u127?"},
             Case{"NUL is left out", std::string("a") + '\0' + "b", "ab"},
             Case{"invalid UTF-8", "a\xFF" "b", "a\\u-3?b"},
             Case{"no-break space", "\xC2\xA0", "\\u160\\'a0"},
             Case{"soft hyphen", "Donau\xC2\xAD" "dampf", "Donau\\-dampf"},
             Case{"digits after \\u", "\xC3\xA9" "1", "\\u233\\'e91"},
         }) {
        // The case name labels the failure.
        EXPECT_EQ(body_of(c.text), c.rtf) << c.what;
    }
}

TEST(RtfWriter, EscapesFontNames) {
    CharFormat format;
    format.face = "A;B{c}\\ \xE5\xAE\x8B";
    std::string rtf = write_rtf(one_run("x", format));
    // ';' is written as \'3b because a bare ';' would end the name. The non-ASCII character has no
    // one-byte fallback, so it gets "?".
    EXPECT_NE(rtf.find("{\\f0\\fnil\\fcharset0 A\\'3bB\\{c\\}\\\\ \\u23435?;}"), std::string::npos) << rtf;
    // A soft hyphen in a name is a character of the name.
    format.face = "Ab\xC2\xAD" "c";
    rtf = write_rtf(one_run("x", format));
    EXPECT_NE(rtf.find("{\\f0\\fnil\\fcharset0 Ab\\u173\\'adc;}"), std::string::npos) << rtf;
}

TEST(RtfWriter, EmptyFaceIsAnEntryOfItsOwn) {
    CharFormat none;
    RichDocument document{{Paragraph{Alignment::left, {TextRun{"a", arial()}, TextRun{"b", none}}}}};
    std::string rtf = write_rtf(document);
    // A default CharFormat has an empty face, and it still gets its own font number.
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 ;}}"), std::string::npos) << rtf;
    // Only the font changes between the two runs, so \f1 is the only control word written.
    EXPECT_NE(rtf.find("a\\f1 b"), std::string::npos) << rtf;
}

TEST(RtfWriter, WritesOnlyWhatChangesAndTurnsStylesOff) {
    CharFormat all = arial();
    all.bold = all.italic = all.underline = all.strike_out = true;
    all.colour = Colour{0, 0, 255};
    RichDocument document{{
        Paragraph{Alignment::left, {TextRun{"x", all}, TextRun{"y", arial()}}},
        Paragraph{Alignment::left, {TextRun{"z", arial()}}},
        Paragraph{Alignment::left, {TextRun{"w", all}}},
    }};
    std::string rtf = write_rtf(document);
    // Each style is turned off with its 0 form, and the colour returns with \cf0. \pard resets
    // paragraph properties only, not character ones, so "z" needs no format words. "w" turns
    // everything on again.
    EXPECT_NE(rtf.find("\\pard\\ql\\f0\\fs24\\b\\i\\ul\\strike\\cf1 x\\b0\\i0\\ul0\\strike0\\cf0 y\\par\r\n"
                       "\\pard\\ql z\\par\r\n"
                       "\\pard\\ql\\b\\i\\ul\\strike\\cf1 w\\par\r\n"),
              std::string::npos)
        << rtf;
}

TEST(RtfWriter, RunsOfOneFormatNeedNoSeparator) {
    RichDocument document{{Paragraph{Alignment::left, {TextRun{"ab", arial()}, TextRun{"", arial()}, TextRun{"cd", arial()}}}}};
    // The empty run writes nothing, and the same format needs no control word, so the texts join.
    EXPECT_NE(write_rtf(document).find("\\fs24 abcd\\par"), std::string::npos);
}

TEST(RtfWriter, OutputPassesTheEmailTextTest) {
    std::string text;
    // Covers C0 controls, tab, LF, CR, ESC, DEL, the 0x80..0x9F range, non-Latin characters, a
    // character beyond 16 bits and invalid bytes.
    for (char32_t cp : {0x01u, 0x07u, 0x09u, 0x0Au, 0x0Du, 0x1Bu, 0x7Fu, 0x80u, 0xA0u, 0xFFu, 0x100u, 0x20ACu, 0xFFFDu,
                        0x1F600u}) {
        // UTF-8 by hand for the few widths needed.
        if (cp < 0x80) {
            text += static_cast<char>(cp);
        } else if (cp < 0x800) {
            text += static_cast<char>(0xC0 | (cp >> 6));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            text += static_cast<char>(0xE0 | (cp >> 12));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (cp >> 18));
            text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    text += "\xC3\x28\xFF";  // not UTF-8
    CharFormat format = arial();
    format.face = "Fa\xC3\xA7" "ade\x01";
    std::string rtf = write_rtf(one_run(text, format));
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        auto byte = static_cast<unsigned char>(rtf[i]);
        // Allows only 0 and 8..126, so no byte above 126 and none from 1 to 7 may appear.
        EXPECT_TRUE(byte == 0 || (byte >= 8 && byte <= 126)) << "byte " << int(byte) << " at " << i;
    }
}

TEST(RtfWriter, LinesEndInCrLf) {
    RichDocument document{{Paragraph{Alignment::left, {TextRun{"a", arial()}}}, Paragraph{Alignment::left, {}}}};
    // The text holds no CR or LF of its own, so every line end checked comes from the writer.
    std::string rtf = write_rtf(document);
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\n') {
            EXPECT_TRUE(i > 0 && rtf[i - 1] == '\r') << i;
        }
        if (rtf[i] == '\r') {
            EXPECT_TRUE(i + 1 < rtf.size() && rtf[i + 1] == '\n') << i;
        }
    }
    EXPECT_TRUE(rtf.ends_with("}\r\n"));
}

}  // namespace
}  // namespace kx
