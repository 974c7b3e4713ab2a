/*
 * Tests the plain-text side of the model and the choice between RTF and plain text.
 * document_from_plain_text splits bytes into paragraphs at each line end and decodes them as
 * UTF-8, or as Windows-1252 when they are not UTF-8. plain_text_file writes a document back as
 * UTF-8 with CR LF line ends. load_document tries RTF first and falls back to plain text.
 * normalised tidies runs so that equal documents compare equal.
 */
#include "richtext/load_document.h"
#include "richtext/plain_text.h"
#include "richtext/rtf_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace kx {
namespace {

TEST(PlainTextDocument, LinesBecomeParagraphs) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;  // paragraphs joined by "\n"
        std::size_t paragraphs;
    };
    for (const Case& c : {
             // CR LF, lone LF and lone CR each end a line, while LF followed by CR counts as two
             // ends. A final LF leaves an empty last paragraph, so "a\nb\n" gives 3, and empty
             // input still gives one paragraph.
             Case{"empty", "", "", 1},
             Case{"one line", "abc", "abc", 1},
             Case{"CR LF", "a\r\nb", "a\nb", 2},
             Case{"LF", "a\nb\n", "a\nb\n", 3},
             Case{"CR", "a\rb", "a\nb", 2},
             Case{"LF CR is two ends", "a\n\rb", "a\n\nb", 3},
             Case{"UTF-8", "caf\xC3\xA9", "caf\xC3\xA9", 1},
             Case{"byte order mark dropped", "\xEF\xBB\xBFx", "x", 1},
             Case{"Windows-1252 when not UTF-8", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC", 1},
             Case{"tabs stay", "a\tb", "a\tb", 1},
         }) {
        RichDocument document = document_from_plain_text(c.bytes);
        EXPECT_EQ(document.text(), c.text) << c.what;
        EXPECT_EQ(document.paragraphs.size(), c.paragraphs) << c.what;
    }
}

TEST(PlainTextDocument, TakesTheGivenFormat) {
    CharFormat format;
    format.face = "Courier New";
    format.half_points = 20;
    // The empty middle line becomes a paragraph with no runs, not one with an empty run.
    RichDocument document = document_from_plain_text("a\r\n\r\nb", format);
    ASSERT_EQ(document.paragraphs.size(), 3u);
    EXPECT_EQ(document.paragraphs[0].runs.at(0).format, format);
    EXPECT_TRUE(document.paragraphs[1].runs.empty());
}

TEST(PlainTextDocument, WrittenAsUtf8WithCrLf) {
    RichDocument document{{Paragraph{Alignment::centre, {TextRun{"caf\xC3\xA9", {}}, TextRun{" a\nb", {}}}},
                           Paragraph{Alignment::left, {}}, Paragraph{Alignment::left, {TextRun{"end", {}}}}}};
    // Runs are joined, alignment is dropped, and both a "\n" inside a run and each paragraph end
    // are written as CR LF.
    EXPECT_EQ(plain_text_file(document), "caf\xC3\xA9 a\r\nb\r\n\r\nend");
    EXPECT_EQ(document_from_plain_text(plain_text_file(document)).text(), "caf\xC3\xA9 a\nb\n\nend");
}

TEST(LoadDocument, RichTextElsePlainText) {
    // Starts with a real RTF header, so the group's \b applies and the run reads as bold.
    RichDocument rich = load_document("{\\rtf1 {\\b bold}}");
    ASSERT_EQ(rich.paragraphs.size(), 1u);
    EXPECT_TRUE(rich.paragraphs[0].runs.at(0).format.bold);

    // Not RTF: the bytes themselves are the text, braces and all.
    RichDocument plain = load_document("{\\rt not rich}\r\nline 2");
    EXPECT_EQ(plain.text(), "{\\rt not rich}\nline 2");

    CharFormat format;
    format.face = "Mono";
    // A plain-text document written as RTF and loaded again must equal the original, face
    // included.
    RichDocument written = load_document(write_rtf(document_from_plain_text("x\r\ny", format)));
    EXPECT_EQ(written, document_from_plain_text("x\r\ny", format));
}

TEST(RichDocumentModel, NormalisedJoinsRunsAndDropsEmptyOnes) {
    CharFormat a;
    CharFormat b;
    b.bold = true;
    RichDocument document{{Paragraph{Alignment::left,
                                     {TextRun{"", a}, TextRun{"1", a}, TextRun{"2", a}, TextRun{"", b},
                                      TextRun{"3", b}, TextRun{"4", a}}}}};
    RichDocument expected{{Paragraph{Alignment::left, {TextRun{"12", a}, TextRun{"3", b}, TextRun{"4", a}}}}};
    EXPECT_EQ(normalised(document), expected);
}

}  // namespace
}  // namespace kx
