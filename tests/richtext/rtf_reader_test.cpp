/*
 * Tests for read_rtf and looks_like_rtf that feed RTF literals to the reader and check what comes
 * back. Most cases compare only the joined text through text_of and expect_texts. The others walk
 * the returned document's paragraphs, alignments and per-run CharFormat fields. The cases cover
 * signature detection, escapes, paragraph and table breaks, group-scoped formatting, font, colour
 * and style tables, code pages, symbol fonts, footnote marks, Unicode fallback skipping, and
 * truncated or deeply nested input.
 */
#include "richtext/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kx {
namespace {

// The text of an RTF document as read, paragraphs joined by "\n".
std::string text_of(const std::string& rtf) {
    auto document = read_rtf(rtf);
    // A rejected input gives this marker, not an empty string, so it cannot match a case that
    // expects an empty text.
    if (!document) return "<not rich text>";
    return document->text();
}

// One labelled text case: `what` is printed with the raw RTF when the read text differs from
// `text`.
struct TextCase {
    const char* what;
    std::string rtf;
    std::string text;
};

void expect_texts(std::initializer_list<TextCase> cases) {
    // EXPECT_EQ rather than ASSERT, so every case in a list is checked and reported even after one
    // fails.
    for (const TextCase& c : cases) EXPECT_EQ(text_of(c.rtf), c.text) << c.what << ": " << c.rtf;
}

TEST(RtfReader, InputThatIsNotRtfIsNotRichText) {
    // Each of these breaks the signature: a leading space or byte order mark, upper-case RTF, a
    // missing opening brace, or a word cut before "rtf" ends. The reader and looks_like_rtf must
    // reject them alike.
    for (std::string input : {"", "{", "{\\rt", "plain text", " {\\rtf1 x}", "\xEF\xBB\xBF{\\rtf1 x}", "{\\RTF1 x}",
                              "\\rtf1 x}"}) {
        EXPECT_FALSE(read_rtf(input)) << input;
        EXPECT_FALSE(looks_like_rtf(input)) << input;
    }
    // "{\rtf" with no version number and no closing brace is accepted, so the signature ends at
    // the word, and a truncated document still reads.
    EXPECT_TRUE(read_rtf("{\\rtf"));
    EXPECT_TRUE(read_rtf("{\\rtf1}"));
}

TEST(RtfReader, EscapesAndSpecialCharacters) {
    // The space after "\b" ends the word and is consumed, so in "\b  two" only the second space is
    // text. A letter ends a number, so "\fs20x" leaves "x" as text.
    expect_texts({
        {"escaped syntax", "{\\rtf1 a\\\\b\\{c\\}d}", "a\\b{c}d"},
        {"the space after a word is its end", "{\\rtf1\\b  two}", " two"},
        {"a digit ends at a letter", "{\\rtf1\\fs20x}", "x"},
        {"source line ends are not text", "{\\rtf1 a\r\nb\rc\nd}", "abcd"},
        {"tab and line", "{\\rtf1 a\\tab b\\line c}", "a\tb\nc"},
        {"literal tab", "{\\rtf1 a\tb}", "a\tb"},
        {"other control bytes are dropped", std::string("{\\rtf1 a\x01\x07") + '\0' + "b}", "ab"},
        {"non-breaking space and hyphen", "{\\rtf1 a\\~b\\_c}", "a\xC2\xA0" "b\xE2\x80\x91" "c"},
        {"optional hyphen is the soft hyphen", "{\\rtf1 hy\\-phen}", "hy\xC2\xAD" "phen"},
        {"named characters", "{\\rtf1\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
         "\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D"},
        {"unknown words are ignored", "{\\rtf1 a\\foo b\\bar12 c\\baz-3 d}", "abcd"},
        {"a word with a huge parameter", "{\\rtf1\\fs99999999999999999999 a}", "a"},
        {"backslash and newline is a paragraph", "{\\rtf1 a\\\nb}", "a\nb"},
    });
}

TEST(RtfReader, ParagraphsAndAlignment) {
    // Alignment is paragraph state that \par keeps and \pard resets: "one" and "two" are both
    // centred, \pard makes "three" left, and \qj reads as left. In "\qc\pard six", the later \pard
    // wins.
    auto document = read_rtf(
        "{\\rtf1\\pard\\qc one\\par two\\par\\pard three\\par\\qr four\\par\\qj five\\par\\qc\\pard six\\par}");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->paragraphs.size(), 6u);
    const Alignment expected[] = {Alignment::centre, Alignment::centre, Alignment::left,
                                  Alignment::right,  Alignment::left,   Alignment::left};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(document->paragraphs[i].alignment, expected[i]) << i;
    EXPECT_EQ(document->text(), "one\ntwo\nthree\nfour\nfive\nsix");

    expect_texts({
        {"text after the last \\par is a paragraph", "{\\rtf1 a\\par b}", "a\nb"},
        {"an empty paragraph between two", "{\\rtf1 a\\par\\par b\\par}", "a\n\nb"},
        {"a trailing \\par ends the last paragraph", "{\\rtf1 a\\par}", "a"},
        {"\\sect and \\page end a paragraph with text", "{\\rtf1 a\\sect b\\page c}", "a\nb\nc"},
        {"\\sect after \\par adds nothing", "{\\rtf1 a\\par\\sect\\page b\\par}", "a\nb"},
        {"table cells are tabs, rows paragraphs", "{\\rtf1\\trowd\\cellx100\\cellx200 A1\\cell B1\\cell\\row A2\\cell B2\\cell\\row after\\par}",
         "A1\tB1\nA2\tB2\nafter"},
    });
    // A document with no text has no paragraphs at all, not one empty paragraph.
    EXPECT_TRUE(read_rtf("{\\rtf1}")->paragraphs.empty());
}

TEST(RtfReader, AlignmentOfATrailingParagraphIsWhereItsTextWas) {
    // The \qr ends with its group, before the document ends the paragraph, yet the paragraph is
    // still right-aligned because its text was read under \qr.
    auto document = read_rtf("{\\rtf1{\\qr right}}");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->paragraphs.size(), 1u);
    EXPECT_EQ(document->paragraphs[0].alignment, Alignment::right);
}

TEST(RtfReader, CharacterFormattingFollowsGroupsAndResets) {
    auto document = read_rtf(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\f0 a{\\b b{\\i c}}d\\ul e\\ul0 f\\ul g\\ulnone h\\uldb i\\ulc1 j\\plain k"
        "\\strike l\\strike0\\striked1 m\\striked0 n\\b1 o\\b0\\i p\\i0\\f1\\fs21\\cf1 q\\cf0 r\\plain s}");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->paragraphs.size(), 1u);
    struct Expected {
        std::string text;
        std::string face;
        int half_points;
        bool bold, italic, underline, strike;
        // True where the run should carry colour table entry 1, the only colour this document
        // defines.
        bool red;
    };
    const Expected expected[] = {
        {"a", "Arial", 24, false, false, false, false, false},
        {"b", "Arial", 24, true, false, false, false, false},
        {"c", "Arial", 24, true, true, false, false, false},
        {"d", "Arial", 24, false, false, false, false, false},
        {"e", "Arial", 24, false, false, true, false, false},
        {"f", "Arial", 24, false, false, false, false, false},
        {"g", "Arial", 24, false, false, true, false, false},
        {"h", "Arial", 24, false, false, false, false, false},
        {"ij", "Arial", 24, false, false, true, false, false},  // \ulc is a colour, not a toggle
        {"k", "Arial", 24, false, false, false, false, false},
        {"lm", "Arial", 24, false, false, false, true, false},  // \\striked is strike-out too
        {"n", "Arial", 24, false, false, false, false, false},
        {"o", "Arial", 24, true, false, false, false, false},
        {"p", "Arial", 24, false, true, false, false, false},
        {"q", "Courier New", 21, false, false, false, false, true},
        {"r", "Courier New", 21, false, false, false, false, false},
        {"s", "Arial", 24, false, false, false, false, false},
    };
    const auto& runs = document->paragraphs[0].runs;
    ASSERT_EQ(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Expected& e = expected[i];
        const CharFormat& f = runs[i].format;
        EXPECT_EQ(runs[i].text, e.text) << i;
        EXPECT_EQ(f.face, e.face) << i;
        EXPECT_EQ(f.half_points, e.half_points) << i;
        EXPECT_EQ(f.bold, e.bold) << i;
        EXPECT_EQ(f.italic, e.italic) << i;
        EXPECT_EQ(f.underline, e.underline) << i;
        EXPECT_EQ(f.strike_out, e.strike) << i;
        // The colour is optional: runs that are not red must have no colour, not black.
        EXPECT_EQ(f.colour, e.red ? std::optional<Colour>(Colour{255, 0, 0}) : std::nullopt) << i;
    }
}

TEST(RtfReader, FontAndColourTables) {
    // \deff1 makes the first run Arial. The panose and falt groups stay out of the Times name. "No
    // Semicolon" ends with its group, and "\f3\fnil ;" has an empty name. Colour entry 0 has
    // explicit values, so \cf0 is {10,20,30}. The empty entry 1 is the automatic colour, and
    // \ctint leaves entry 2 as {1,2,3}.
    auto document = read_rtf(
        "{\\rtf1\\deff1{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman{\\*\\panose 02020603050405020304}"
        "{\\*\\falt Times};}{\\f1\\fswiss Arial;}{\\f2 No Semicolon}{\\f3\\fnil ;}}"
        "{\\colortbl\\red10\\green20\\blue30;;\\red1\\green2\\blue3\\ctint128;}"
        "default \\f0 times \\f2 nosemi \\f3 empty \\f9 unknown \\cf0 first\\cf1 auto\\cf2 third\\cf3 beyond}");
    ASSERT_TRUE(document);
    const auto& runs = document->paragraphs.at(0).runs;
    struct Expected {
        std::string text;
        std::string face;
        std::optional<Colour> colour;
    };
    // An unknown font has no face, like the empty name, so their runs join;
    // \cf3 points past the colour table: the automatic colour.
    const Expected expected[] = {
        {"default ", "Arial", std::nullopt},       {"times ", "Times New Roman", std::nullopt},
        {"nosemi ", "No Semicolon", std::nullopt}, {"empty unknown ", "", std::nullopt},
        {"first", "", Colour{10, 20, 30}},        {"auto", "", std::nullopt},
        {"third", "", Colour{1, 2, 3}},           {"beyond", "", std::nullopt},
    };
    ASSERT_EQ(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text) << i;
        EXPECT_EQ(runs[i].format.face, expected[i].face) << i;
        EXPECT_EQ(runs[i].format.colour, expected[i].colour) << i;
    }
}

TEST(RtfReader, OldStyleFontTableWithoutGroups) {
    // Without groups, the semicolons alone separate entries, so \f1 is "Courier" and not the whole
    // rest of the table.
    auto document = read_rtf("{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fmodern Courier;}\\f1 x}");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->paragraphs.at(0).runs.at(0).format.face, "Courier");
}

TEST(RtfReader, FontSizes) {
    struct Case {
        const char* rtf;
        int half_points;
    };
    // 24 half-points is the default. \fs0 and a negative size leave it unchanged. The \fs10 inside
    // an empty group is undone when the group closes, and \plain returns to the default.
    for (const Case& c : {Case{"{\\rtf1 x}", 24}, Case{"{\\rtf1\\fs21 x}", 21}, Case{"{\\rtf1\\fs0 x}", 24},
                          Case{"{\\rtf1\\fs-8 x}", 24}, Case{"{\\rtf1\\fs40{\\fs10}x}", 40},
                          Case{"{\\rtf1\\fs40\\plain x}", 24}}) {
        auto document = read_rtf(c.rtf);
        ASSERT_TRUE(document) << c.rtf;
        EXPECT_EQ(document->paragraphs.at(0).runs.at(0).format.half_points, c.half_points) << c.rtf;
    }
}

TEST(RtfReader, IgnorableAndSkippedGroups) {
    // The \bin cases skip raw bytes without reading braces. After "\bin4 " the four bytes "}{\}"
    // are data, and the next brace closes the picture. A count past the end of input stops reading
    // with the text so far. Notes, fields and list text keep only their visible part.
    expect_texts({
        {"\\* destination", "{\\rtf1 a{\\*\\unknowndest secret {nested} text}b}", "ab"},
        {"\\* with escaped braces", "{\\rtf1 a{\\*\\x \\} \\{ {\\}}}b}", "ab"},
        {"stylesheet", "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1 Heading;}}a}", "a"},
        {"info", "{\\rtf1{\\info{\\title T}{\\author A}}a}", "a"},
        {"header and footer", "{\\rtf1{\\header h\\par}{\\footerr f\\par}a}", "a"},
        {"picture", "{\\rtf1 a{\\pict\\pngblip 89504e47}b}", "ab"},
        {"picture with binary data", "{\\rtf1 a{\\pict\\bin4 }{\\}}b}", "ab"},
        {"binary data outside a picture", "{\\rtf1 a\\bin3 x{}b}", "ab"},
        {"binary data longer than the file", "{\\rtf1 a\\bin999 xyz", "a"},
        {"footnote leaves its number", "{\\rtf1 a{\\super\\chftn{\\*\\footnote note}}b}", "a1b"},
        {"field keeps its result", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
        {"field instruction without \\*", "{\\rtf1{\\field{\\fldinst PAGE}{\\fldrslt 3}}}", "3"},
        {"list text is shown", "{\\rtf1{\\listtext 1.\\tab}item}", "1.\titem"},
        {"a nested table's copy for readers without nested tables",
         "{\\rtf1 a{\\nonesttables N1\\tab N2\\par}b}", "ab"},
        {"hidden text", "{\\rtf1 a{\\v hidden}b\\v c\\v0 d}", "abd"},
        {"\\* at the top level is ignored", "{\\rtf1\\*\\foo a}", "a"},
        {"list tables", "{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext \\'01\\u8226 ?;}}}}"
                        "{\\listoverridetable{\\listoverride\\ls1}}a}",
         "a"},
    });
}

TEST(RtfReader, CodePages) {
    // The one-digit case yields byte 4 as text. The no-digit case drops the \' and keeps "zz" as
    // text. Raw 8-bit bytes go through the same code page as \' escapes.
    expect_texts({
        {"Windows-1252 by default", "{\\rtf1 caf\\'e9 \\'80\\'93}", "caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9C"},
        {"unassigned byte", "{\\rtf1 \\'81}", "\xEF\xBF\xBD"},
        {"upper-case hex", "{\\rtf1 \\'C9}", "\xC3\x89"},
        {"one hex digit", "{\\rtf1 \\'4}", "\x04"},
        {"no hex digit", "{\\rtf1 a\\'zz}", "azz"},
        {"raw 8-bit bytes", "{\\rtf1 caf\xE9}", "caf\xC3\xA9"},
        {"\\ansicpg1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", "\xD0\x9F\xD1\x80\xD0\xB8"},
        {"\\ansicpg1250", "{\\rtf1\\ansicpg1250 \\'9a\\'e8}", "\xC5\xA1\xC4\x8D"},
        {"\\ansicpg1253", "{\\rtf1\\ansicpg1253 \\'e1}", "\xCE\xB1"},
        {"font charset wins over the document", "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}"
                                                "\\'e0\\f1\\'e0\\f0\\'e0}",
         "\xC3\xA0\xD0\xB0\xC3\xA0"},
        {"font \\cpg", "{\\rtf1{\\fonttbl{\\f0\\cpg1253 G;}}\\f0\\'e1}", "\xCE\xB1"},
        {"charset of the default font", "{\\rtf1\\deff0{\\fonttbl{\\f0\\fcharset238 E;}}\\'9a}", "\xC5\xA1"},
        {"\\mac", "{\\rtf1\\mac \\'8e}", "\xC3\xA9"},
        {"\\pc", "{\\rtf1\\pc \\'82}", "\xC3\xA9"},
        {"\\pca", "{\\rtf1\\pca \\'d5}", "\xC4\xB1"},
        {"unknown code page reads as Windows-1252", "{\\rtf1\\ansicpg9999 \\'e9}", "\xC3\xA9"},
        {"\\fcharset0 is Windows-1252",
         "{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 A;}}\\f0\\'cf\\'f0}", "\xC3\x8F\xC3\xB0"},
        {"\\fcharset1 takes the document's",
         "{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset1 A;}}\\f0\\'cf}", "\xD0\x9F"},
        {"\\cpg wins over \\fcharset0", "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1251 A;}}\\f0\\'cf}", "\xD0\x9F"},
        // The default font's character set decides once a font is chosen
        // (\\fN, \\plain), or from the start where the document names no
        // code page.
        {"default font waits for a font to be chosen",
         "{\\rtf1\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset0 A;}}\\'cf\\pard\\'cf{\\plain\\'cf}\\f0\\'cf}",
         "\xD0\x9F\xD0\x9F\xC3\x8F\xC3\x8F"},
        {"\\mac names the document's code page",
         "{\\rtf1\\mac\\deff0{\\fonttbl{\\f0\\fcharset0 T;}}\\'8e}", "\xC3\xA9"},
        {"\\pc names the document's code page", "{\\rtf1\\pc\\deff0{\\fonttbl{\\f0\\fcharset0 T;}}\\'82}", "\xC3\xA9"},
        {"Shift JIS pairs", "{\\rtf1\\ansicpg932 \\'82\\'a0\\'93\\'fa}", "\xE3\x81\x82\xE6\x97\xA5"},
        {"Shift JIS lead byte alone", "{\\rtf1\\ansicpg932 \\'82 x}", "\xEF\xBF\xBD x"},
        {"GBK font", "{\\rtf1{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0\\'c4\\'e3}", "\xE4\xBD\xA0"},
        {"font name in its code page", "{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}}", ""},
    });
    // The name's \' bytes are decoded through the font's own \fcharset204, and the face is stored
    // as UTF-8.
    auto document = read_rtf("{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}\\f0 x}");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->paragraphs.at(0).runs.at(0).format.face, "\xD0\x90\xD1\x80\xD0\xB8\xD0\xB0\xD0\xBB");
}

TEST(RtfReader, MacCodePages) {
    // Bytes below 0x80 stay ASCII even under a Mac CJK code page, while 0x80, 0xA0 and 0xFD to
    // 0xFF have single-byte meanings of their own. An unsupported code page reads as Windows-1252.
    expect_texts({
        {"Mac Japanese", "{\\rtf1\\mac\\ansicpg10001 \\'82\\'a8\\'93\\'c7}", "\xE3\x81\x8A\xE8\xAA\xAD"},
        {"Mac Japanese keeps ASCII", "{\\rtf1\\ansicpg10001 \\'5c\\'7e}", "\\~"},
        {"Mac Japanese's own bytes", "{\\rtf1\\ansicpg10001 \\'80\\'a0\\'fd\\'fe\\'ff}",
         "\\\xC2\xA0\xC2\xA9\xE2\x84\xA2\xE2\x80\xA6"},
        {"Mac Traditional Chinese", "{\\rtf1\\ansicpg10002 \\'a4\\'a4\\'fd}", "\xE4\xB8\xAD\xC2\xA9"},
        {"Mac Korean", "{\\rtf1\\ansicpg10003 \\'c7\\'d1}", "\xED\x95\x9C"},
        {"Mac Cyrillic", "{\\rtf1\\ansicpg10007 \\'8f\\'e0}", "\xD0\x9F\xD0\xB0"},
        {"Mac Simplified Chinese", "{\\rtf1\\ansicpg10008 \\'c4\\'e3\\'ff}", "\xE4\xBD\xA0\xE2\x80\xA6"},
        {"Mac Ukrainian", "{\\rtf1\\ansicpg10017 \\'a2}", "\xD2\x90"},
        {"Mac Central European", "{\\rtf1\\ansicpg10029 \\'84\\'e4}", "\xC4\x84\xC5\xA1"},
        {"Mac Roman by \\fcharset77", "{\\rtf1{\\fonttbl{\\f0\\fcharset77 T;}}\\f0\\'8e}", "\xC3\xA9"},
        {"Mac Japanese by \\fcharset78", "{\\rtf1{\\fonttbl{\\f0\\fcharset78 O;}}\\f0\\'82\\'a0}", "\xE3\x81\x82"},
        {"Mac Korean by \\fcharset79", "{\\rtf1{\\fonttbl{\\f0\\fcharset79 G;}}\\f0\\'c7\\'d1}", "\xED\x95\x9C"},
        {"Mac Simplified Chinese by \\fcharset80",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset80 S;}}\\f0\\'c4\\'e3}", "\xE4\xBD\xA0"},
        {"Mac Traditional Chinese by \\fcharset81",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset81 L;}}\\f0\\'a4\\'a4}", "\xE4\xB8\xAD"},
        {"Mac Central European by \\fcharset88", "{\\rtf1{\\fonttbl{\\f0\\fcharset88 C;}}\\f0\\'84}", "\xC4\x84"},
        {"Mac Cyrillic by \\fcharset89", "{\\rtf1{\\fonttbl{\\f0\\fcharset89 C;}}\\f0\\'8f}", "\xD0\x9F"},
        // The C library has no Mac Greek: the font takes the document's
        // code page, as an unknown character set does.
        {"Mac Greek takes the document's code page",
         "{\\rtf1\\ansicpg1253{\\fonttbl{\\f0\\fcharset85 G;}}\\f0\\'e1}", "\xCE\xB1"},
        {"Mac Thai code page reads as Windows-1252", "{\\rtf1\\ansicpg10021 \\'e9}", "\xC3\xA9"},
    });
}

TEST(RtfReader, SymbolFonts) {
    // Three \fcharset2 fonts: Symbol, Wingdings, and Symbol spelled in capitals to test how the
    // face name is matched.
    const std::string head =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}{\\f3\\fcharset2 SYMBOL;}}";
    expect_texts({
        {"Symbol's letters are Greek", head + "\\f1 abgW}", "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xA9"},
        {"Symbol's bytes", head + "\\f1\\'b7\\'b3\\'e5\\'a5}", "\xE2\x80\xA2\xE2\x89\xA5\xE2\x88\x91\xE2\x88\x9E"},
        {"the list bullet", head + "{\\pntext\\f1\\'b7\\tab}\\f0 Item}", "\xE2\x80\xA2\tItem"},
        {"Symbol's codes given as \\uN", head + "\\f1\\u61623?\\u-3999?}", "\xE2\x80\xA2\xCE\xB1"},
        {"Unicode given as \\uN stays", head + "\\f1\\u945?\\u8364?}", "\xCE\xB1\xE2\x82\xAC"},
        {"space, tab, no-break space stay", head + "\\f1 a b\\tab c\\~}", "\xCE\xB1 \xCE\xB2\t\xCF\x87\xC2\xA0"},
        {"codes Symbol has no character for stay private", head + "\\f1\\'f0\\'60}", "\xEF\x83\xB0\xEF\x81\xA0"},
        {"the face in any case", head + "\\f3 a}", "\xCE\xB1"},
        {"Wingdings stays private", head + "\\f2 J\\'fc x}", "\xEF\x81\x8A\xEF\x83\xBC \xEF\x81\xB8"},
        {"other fonts are not mapped", head + "{\\f1 a}\\f0 a\\'b7}", "\xCE\xB1" "a\xC2\xB7"},
    });
    // The face is kept; the characters are Unicode's.
    auto document = read_rtf(head + "\\f1 p}");
    ASSERT_TRUE(document);
    // Only the characters are remapped; the run still names the Symbol face.
    EXPECT_EQ(document->paragraphs.at(0).runs.at(0).format.face, "Symbol");
}

TEST(RtfReader, FootnoteAndEndnoteMarksAreTheirNumbers) {
    std::string ten_endnotes = "{\\rtf1";
    // Ten endnotes, each followed by a space in the main text, should read "i" to "x" in
    // lower-case roman.
    for (int i = 0; i < 10; ++i) ten_endnotes += "{\\*\\footnote\\ftnalt e} ";
    // Footnotes and endnotes have separate counters, so "a1bic2dii" alternates between them.
    // \ftnalt counts even when set in a nested group. A note inside a skipped header is dropped
    // with the header and takes no number, so the body note is still 1.
    expect_texts({
        {"the mark stays, the note's text does not",
         "{\\rtf1 Text{\\super\\chftn}{\\*\\footnote {\\super\\chftn} Note.} more.\\par}", "Text1 more."},
        {"footnotes count 1, 2, endnotes i, ii",
         "{\\rtf1 a{\\*\\footnote x}b{\\*\\footnote\\ftnalt y}c{\\footnote z}d{\\*\\footnote{\\ftnalt} w}}",
         "a1bic2dii"},
        {"endnotes in lower-case roman", ten_endnotes + "}", "i ii iii iv v vi vii viii ix x "},
        {"a note's paragraphs are its own", "{\\rtf1 a{\\*\\footnote x\\par y}b\\par c}", "a1b\nc"},
        {"\\chftn alone is nothing", "{\\rtf1 A\\chftn B}", "AB"},
        {"a mark of the writer's own stays text", "{\\rtf1 A{\\super *}{\\*\\footnote {\\super *} N.}}", "A*1"},
        {"a hidden note has no mark", "{\\rtf1 a{\\v{\\*\\footnote x}}b}", "ab"},
        {"a note in a note is part of it", "{\\rtf1 a{\\*\\footnote x{\\*\\footnote y}}b}", "a1b"},
        {"a note in a header goes with it", "{\\rtf1{\\header h{\\*\\footnote x}}a{\\*\\footnote y}}", "a1"},
        {"an unclosed note gives no mark", "{\\rtf1 a{\\*\\footnote x", "a"},
    });
    // The mark takes the format of the text around the note.
    auto document = read_rtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b a{\\super\\i{\\*\\footnote\\b0 x}}}");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->paragraphs.at(0).runs.size(), 2u);
    EXPECT_EQ(document->paragraphs[0].runs[1].text, "1");
    EXPECT_TRUE(document->paragraphs[0].runs[1].format.bold);
    EXPECT_TRUE(document->paragraphs[0].runs[1].format.italic);
}

TEST(RtfReader, ParagraphStyles) {
    struct Case {
        const char* what;
        std::string rtf;
        std::vector<Alignment> alignments;
    };
    // Style 0 is centred, style 1 right, and style 2 names no alignment.
    const std::string sheet = "{\\rtf1{\\stylesheet{\\s0\\qc Normal;}{\\s1\\qr Heading;}{\\s2 Plain;}}";
    for (const Case& c : {
             // Traced: "\s2 c" reads as left, not centre, so a style without an alignment gives
             // left rather than style 0's. The same applies to the unknown \s9. "\qc\s1 b" stays
             // centred, because an alignment set before \sN is kept.
             Case{"\\pard takes style 0's alignment", sheet + "\\pard\\plain Text\\par}", {Alignment::centre}},
             Case{"paragraphs before any \\pard are style 0", sheet + "Text\\par}", {Alignment::centre}},
             Case{"\\sN takes its style's", sheet + "\\pard\\s1 a\\par\\pard b\\par\\pard\\s2 c\\par}",
                  {Alignment::right, Alignment::centre, Alignment::left}},
             Case{"a paragraph's own alignment wins, before or after \\sN",
                  sheet + "\\pard\\s1\\ql a\\par\\pard\\qc\\s1 b\\par}", {Alignment::left, Alignment::centre}},
             Case{"Normal without \\s0 is style 0",
                  "{\\rtf1{\\stylesheet{\\qr Normal;}}\\pard x\\par}", {Alignment::right}},
             Case{"entries without groups",
                  "{\\rtf1{\\stylesheet\\s0\\qr Normal;\\s1 Body;}\\pard\\s1 x\\par\\pard y\\par}",
                  {Alignment::left, Alignment::right}},
             Case{"an entry ends with its group",
                  "{\\rtf1{\\stylesheet{\\s1\\qr H}{\\s2 P}}\\pard\\s1 x\\par\\pard\\s2 y\\par}",
                  {Alignment::right, Alignment::left}},
             Case{"character styles are not paragraph styles",
                  "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs10\\qr Strong;}}\\pard x\\par}", {Alignment::left}},
             Case{"an unknown style is left", sheet + "\\pard\\s9 x\\par}", {Alignment::left}},
         }) {
        auto document = read_rtf(c.rtf);
        ASSERT_TRUE(document) << c.what;
        std::vector<Alignment> alignments;
        for (const Paragraph& paragraph : document->paragraphs) alignments.push_back(paragraph.alignment);
        EXPECT_EQ(alignments, c.alignments) << c.what;
        // Style names must not leak into the text; N, H and P appear only in the names "Normal",
        // "Heading" and "Plain".
        EXPECT_EQ(document->text().find_first_of("NHP"), std::string::npos) << c.what << ": a style's name in the text";
    }
}

TEST(RtfReader, ParagraphStylesGiveCharacterFormats) {
    // Style 0 sets bold. Style 1 sets italic, Courier New, 40 half-points and red. Style 2 sets
    // only an alignment.
    auto document = read_rtf(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\stylesheet{\\s0\\b Normal;}{\\s1\\i\\f1\\fs40\\cf1 Heading;}{\\s2\\qr Right;}}"
        "\\pard\\s1 a\\par\\pard\\s1\\i0\\fs20 b\\par\\pard\\s1\\plain c\\par\\pard\\s1\\f0 d\\par"
        "\\pard e\\par\\pard\\plain\\b0 f\\par\\pard\\plain\\s2 g\\par}");
    ASSERT_TRUE(document);
    struct Expected {
        std::string text;
        std::string face;
        int half_points;
        bool bold, italic, red;
    };
    // A paragraph takes its style's formats; the formats its own words set
    // win over them, before or after \\sN, until \\plain takes them away;
    // a style changes only the formats it names.
    const Expected expected[] = {
        {"a", "Courier New", 40, false, true, true},  {"b", "Courier New", 20, false, false, true},
        {"c", "Courier New", 40, false, true, true},  {"d", "Arial", 40, false, true, true},
        {"e", "Arial", 24, true, false, false},       {"f", "Arial", 24, false, false, false},
        {"g", "Arial", 24, false, false, false},
    };
    ASSERT_EQ(document->paragraphs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        const TextRun& run = document->paragraphs[i].runs.at(0);
        EXPECT_EQ(run.text, e.text) << i;
        EXPECT_EQ(run.format.face, e.face) << i;
        EXPECT_EQ(run.format.half_points, e.half_points) << i;
        EXPECT_EQ(run.format.bold, e.bold) << i;
        EXPECT_EQ(run.format.italic, e.italic) << i;
        // This document defines one colour, so having any colour means red.
        EXPECT_EQ(run.format.colour.has_value(), e.red) << i;
    }
}

TEST(RtfReader, UnicodeAndFallbackSkipping) {
    expect_texts({
        {"\\u with one fallback", "{\\rtf1 caf\\u233\\'e9!}", "caf\xC3\xA9!"},
        {"\\u with ? fallback", "{\\rtf1 \\u937?x}", "\xCE\xA9x"},
        {"negative \\u", "{\\rtf1 \\u-32768?}", "\xE8\x80\x80"},
        {"\\uc0: no fallback", "{\\rtf1\\uc0 \\u937 x}", "\xCE\xA9x"},
        {"\\uc2 skips two bytes", "{\\rtf1\\uc2 \\u12354\\'82\\'a0x}", "\xE3\x81\x82x"},
        {"\\uc2 skips two characters", "{\\rtf1\\uc2\\u937 ab!}", "\xCE\xA9!"},
        {"\\uc is kept by its group", "{\\rtf1{\\uc2 \\u937 ab}\\u937 ab}", "\xCE\xA9\xCE\xA9" "b"},
        {"fallback cut short by a brace", "{\\rtf1\\uc3{\\u937 a}b}", "\xCE\xA9" "b"},
        {"fallback cut short by a control word", "{\\rtf1\\uc2\\u937 a\\par b}", "\xCE\xA9\nb"},
        {"escaped fallback", "{\\rtf1\\u937\\{x}", "\xCE\xA9x"},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        {"surrogate pair with \\uc between", "{\\rtf1\\uc0 \\u55357\\uc1 \\u56832\\'3f}", "\xF0\x9F\x98\x80"},
        {"lone high surrogate", "{\\rtf1 \\u-10179?x}", "\xEF\xBF\xBDx"},
        {"lone low surrogate", "{\\rtf1 \\u-8704?x}", "\xEF\xBF\xBDx"},
        {"high surrogate at the end", "{\\rtf1 \\u-10179?}", "\xEF\xBF\xBD"},
        {"\\u0 is nothing", "{\\rtf1 a\\u0?b}", "ab"},
        {"\\u in a font name", "{\\rtf1{\\fonttbl{\\f0 \\u23435?\\u20307?;}}\\f0 x}", "x"},
    });
    auto document = read_rtf("{\\rtf1{\\fonttbl{\\f0 \\u23435?\\u20307?;}}\\f0 x}");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->paragraphs.at(0).runs.at(0).format.face, "\xE5\xAE\x8B\xE4\xBD\x93");
}

TEST(RtfReader, MalformedInputGivesWhatWasRead) {
    // Input that ends early keeps the text read so far. Anything after the brace that closes the
    // document is ignored. In "\fs-" the minus without digits becomes text with the space after
    // it, and a backslash followed by a space yields nothing.
    expect_texts({
        {"truncated in text", "{\\rtf1 abc", "abc"},
        {"truncated in a group", "{\\rtf1 a{\\b b", "ab"},
        {"truncated in a skipped group", "{\\rtf1 a{\\*\\x b", "a"},
        {"truncated in the font table", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
        {"truncated after a backslash", "{\\rtf1 a\\", "a"},
        {"truncated in \\'", "{\\rtf1 a\\'", "a"},
        {"truncated in a word", "{\\rtf1 a\\pa", "a"},
        {"truncated after \\u", "{\\rtf1 a\\u", "a"},
        {"truncated in \\u's fallback", "{\\rtf1 a\\uc2\\u937 ", "a\xCE\xA9"},
        {"text after the document's end", "{\\rtf1 a}b{c}", "a"},
        {"extra closing braces", "{\\rtf1 a}}}", "a"},
        {"minus without digits", "{\\rtf1\\fs- a}", "- a"},
        {"empty word", "{\\rtf1 \\ a}", "a"},
    });
}

TEST(RtfReader, DeepNestingIsReadWithoutGrowingWithoutBound) {
    // 200000 nested groups drop everything inside them, yet the text on both sides survives. 100
    // levels keep their text, so the limit lies between these two depths.
    std::string rtf = "{\\rtf1 a";
    rtf += std::string(200000, '{') + "deep" + std::string(200000, '}') + "b}";
    EXPECT_EQ(text_of(rtf), "ab");
    // Within the limit, nesting keeps its text.
    EXPECT_EQ(text_of("{\\rtf1 a" + std::string(100, '{') + "deep" + std::string(100, '}') + "b}"), "adeepb");
    // Unclosed.
    EXPECT_EQ(text_of("{\\rtf1 a" + std::string(100000, '{')), "a");
}

}  // namespace
}  // namespace kx
