// Documents written by other programs: LibreOffice Writer, AbiWord and
// pandoc, made from the sources in fixtures/sources by
// scripts/make-rtf-fixtures.sh; and in fixtures/cases the smallest
// documents that show how the reader takes what real documents hold.

#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kx {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(KX_RTF_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One line per paragraph ("left", "centre", "right") and one per run:
// "face half-points styles[#rrggbb]| text", styles being B, I, U and S.
std::vector<std::string> describe(const RichDocument& document) {
    std::vector<std::string> lines;
    for (const Paragraph& paragraph : document.paragraphs) {
        lines.push_back(paragraph.alignment == Alignment::left     ? "left"
                        : paragraph.alignment == Alignment::centre ? "centre"
                                                                   : "right");
        for (const TextRun& run : paragraph.runs) {
            const CharFormat& f = run.format;
            std::string line = f.face + " " + std::to_string(f.half_points) + " ";
            if (f.bold) line += 'B';
            if (f.italic) line += 'I';
            if (f.underline) line += 'U';
            if (f.strike_out) line += 'S';
            if (f.colour) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "#%02x%02x%02x", f.colour->red, f.colour->green, f.colour->blue);
                line += hex;
            }
            lines.push_back(line + "| " + run.text);
        }
    }
    return lines;
}

std::vector<std::string> described(const std::string& name) {
    std::string rtf = fixture(name);
    EXPECT_FALSE(rtf.empty()) << name;
    auto document = read_rtf(rtf);
    EXPECT_TRUE(document) << name;
    return document ? describe(*document) : std::vector<std::string>{};
}

// What formatting.html holds, as LibreOffice and AbiWord write it; only the
// spaces around the emoji differ between the two.
std::vector<std::string> formatting(const std::string& east_asian) {
    return {
        "left",
        "Liberation Sans 24 | Plain text, ",
        "Liberation Sans 24 B| bold",
        "Liberation Sans 24 | , ",
        "Liberation Sans 24 I| italic",
        "Liberation Sans 24 | , ",
        "Liberation Sans 24 U| underlined",
        "Liberation Sans 24 | , ",
        "Liberation Sans 24 S| struck out",
        "Liberation Sans 24 |  and ",
        "Liberation Sans 24 BIU| all three",
        "Liberation Sans 24 | .",
        "centre",
        "Liberation Serif 36 | Centred in Liberation Serif at 18 points",
        "right",
        "Liberation Mono 21 | Right, mono 10.5 pt: ",
        "Liberation Mono 21 #ff0000| red",
        "Liberation Mono 21 | , ",
        "Liberation Mono 21 #0000ff| blue",
        "Liberation Mono 21 | , ",
        "Liberation Mono 21 #008000| green",
        "Liberation Mono 21 | .",
        "left",
        "Liberation Sans 24 | Café naïve €5 — “quoted” Ωμεγα Привет ",
        "DejaVu Serif 24 | " + east_asian,
        "Liberation Sans 24 | {braces} \\back\\slash",
        "left",
        "Liberation Sans 24 | Tab:\tafter, line\nbreak.",
        "left",
        "Liberation Sans 24 | Last paragraph.",
    };
}

TEST(RtfFixtures, LibreOfficeFormatting) {
    EXPECT_EQ(described("libreoffice_formatting.rtf"), formatting("日本語 😀 "));
}

TEST(RtfFixtures, AbiWordFormatting) {
    // AbiWord writes Latin-1 letters as \'hh alone and the rest as \uN
    // with \uc0, negative values and surrogate pairs.
    EXPECT_EQ(described("abiword_formatting.rtf"), formatting("日本語😀  "));
}

TEST(RtfFixtures, LibreOfficeStructure) {
    // Header, footer, the footnote's text and picture are left out; the
    // footnote leaves its number, the link keeps its text, list items their
    // bullet (OpenSymbol's U+F095) and a tab in the formats of the Normal
    // style (\plain leaves the paragraph's style), table cells become
    // tab-separated paragraphs.
    EXPECT_EQ(described("libreoffice_structure.rtf"), (std::vector<std::string>{
                                                          "centre",
                                                          "Liberation Sans 22 | Title with ",
                                                          "Liberation Sans 22 B#c00000| bold red",
                                                          "Liberation Sans 22 |  and ",
                                                          "Liberation Sans 28 I| italic 14",
                                                          "left",
                                                          "Liberation Sans 22 | A link: ",
                                                          "Liberation Sans 22 U#000080| example site",
                                                          "Liberation Sans 22 | , a note1 and an image  here.",
                                                          "left",
                                                          "Liberation Sans 22 |  \uF095\tFirst item",
                                                          "left",
                                                          "Liberation Sans 22 |  \uF095\tSecond item",
                                                          "left",
                                                          "Liberation Sans 22 | A1\tB1",
                                                          "left",
                                                          "Liberation Sans 22 | A2\tB2",
                                                          "left",
                                                          "Liberation Sans 22 | After the table.",
                                                      }));
}

TEST(RtfFixtures, PandocFormatting) {
    // pandoc keeps no alignment or colour of the source and puts each
    // paragraph in a group of its own.
    EXPECT_EQ(described("pandoc_formatting.rtf"),
              (std::vector<std::string>{
                  "centre",
                  "Helvetica 36 B| Formatting",
                  "left",
                  "left",
                  "Helvetica 24 | Plain text, ",
                  "Helvetica 24 B| bold",
                  "Helvetica 24 | , ",
                  "Helvetica 24 I| italic",
                  "Helvetica 24 | , ",
                  "Helvetica 24 U| underlined",
                  "Helvetica 24 | , ",
                  "Helvetica 24 S| struck out",
                  "Helvetica 24 |  and ",
                  "Helvetica 24 BIU| all three",
                  "Helvetica 24 | .",
                  "left",
                  "Helvetica 24 | Centred in Liberation Serif at 18 points",
                  "left",
                  "Helvetica 24 | Right, mono 10.5 pt: red, blue, green.",
                  "left",
                  "Helvetica 24 | Café naïve €5 — “quoted” Ωμεγα Привет 日本語 😀 {braces} \\back\\slash",
                  "left",
                  "Helvetica 24 | Tab: after, line\nbreak.",
                  "left",
                  "Helvetica 24 | Last paragraph.",
              }));
}

TEST(RtfFixtures, TruncatedLibreOfficeDocumentGivesItsBeginning) {
    std::string rtf = fixture("libreoffice_formatting.rtf");
    std::size_t cut = rtf.find("Centred in");
    ASSERT_NE(cut, std::string::npos);
    auto document = read_rtf(rtf.substr(0, cut + 7));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->paragraphs.size(), 2u);
    EXPECT_EQ(document->paragraphs[1].text(), "Centred");
    EXPECT_EQ(document->paragraphs[1].alignment, Alignment::centre);
    // Every shorter prefix reads too, never to more text than the whole.
    std::string full = read_rtf(rtf)->text();
    for (std::size_t length = 5; length < rtf.size(); length += 7) {
        auto prefix = read_rtf(rtf.substr(0, length));
        ASSERT_TRUE(prefix) << length;
        std::string text = prefix->text();
        EXPECT_LE(text.size(), full.size()) << length;
    }
}

// The text of each case, as LibreOffice reads it (RtfLibreOffice checks
// that where LibreOffice is installed), but for the symbol fonts, whose
// codes LibreOffice keeps in the private-use area and shows through the
// font, and the nested table, whose cells LibreOffice puts on lines of
// their own.
struct Case {
    const char* file;
    std::string text;
};
const Case cases[] = {
    {"western_font_in_shift_jis.rtf", "A \u2026 B"},
    {"western_font_in_big5.rtf", "A \u00A9 B"},
    {"font_without_charset_in_cyrillic.rtf", "Привет"},
    {"western_default_font_in_shift_jis.rtf", "あ\u2026"},
    {"mac_japanese.rtf", "お読み"},
    {"mac_code_pages.rtf", "é•\nあ©™…\n中©\n한\n你…\nПа®\nĄš\nҐ"},
    {"nested_table.rtf", "A1\tN1\tN2\tB1\nAfter"},
    {"footnote_mark.rtf", "Text1 more."},
    {"footnotes_and_endnotes.rtf", "A1 B2 Ci Dii"},
    {"soft_hyphens.rtf", "Donau\u00ADdampf\u00ADschiff"},
    {"symbol_fonts.rtf", "•\tItem\nαβγ≥π and \uF04A\uF0FC"},
    {"style_alignment.rtf", "Text"},
    {"style_formats.rtf", "Title\nBody"},
};

TEST(RtfCases, ReadAsLibreOfficeReadsThem) {
    for (const Case& c : cases) {
        auto document = read_rtf(fixture(std::string("cases/") + c.file));
        ASSERT_TRUE(document) << c.file;
        EXPECT_EQ(document->text(), c.text) << c.file;
    }
}

TEST(RtfCases, SurviveASave) {
    for (const Case& c : cases) {
        auto document = read_rtf(fixture(std::string("cases/") + c.file));
        ASSERT_TRUE(document) << c.file;
        auto saved = read_rtf(write_rtf(*document));
        ASSERT_TRUE(saved) << c.file;
        EXPECT_EQ(*saved, *document) << c.file;
    }
}

TEST(RtfCases, StylesGiveAlignmentAndFormats) {
    EXPECT_EQ(described("cases/style_alignment.rtf"), (std::vector<std::string>{"centre", " 24 | Text"}));
    EXPECT_EQ(described("cases/style_formats.rtf"),
              (std::vector<std::string>{"right", "Courier New 32 B| Title", "left", "Arial 24 | Body"}));
}

TEST(RtfCases, SymbolFontsKeepTheirFaces) {
    EXPECT_EQ(described("cases/symbol_fonts.rtf"), (std::vector<std::string>{
                                                       "left",
                                                       "Symbol 24 | •\t",
                                                       "Arial 24 | Item",
                                                       "left",
                                                       "Symbol 24 | αβγ≥π",
                                                       "Arial 24 |  and ",
                                                       "Wingdings 24 | \uF04A\uF0FC",
                                                   }));
}

}  // namespace
}  // namespace kx
