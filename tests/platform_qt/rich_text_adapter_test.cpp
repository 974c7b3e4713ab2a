/*
 * Tests the adapter between the RichDocument model and QTextDocument. set_rich_document writes
 * paragraphs as blocks and runs as formatted fragments. rich_document_of reads them back. The
 * tests check that the round trip keeps the model, and how each model field appears in Qt's blocks
 * and char formats. They also cover the single undo step, the empty model, characters Qt would
 * take as block ends, fallback to the document's default font, and that RTF read, shown and
 * written again comes out byte for byte the same.
 */
#include "platform/qt/rich_text_adapter.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace kx {
namespace {

// Sizes are in half-points, so the default of 24 is 12 points.
CharFormat face(const std::string& name, int half_points = 24) {
    CharFormat format;
    format.face = name;
    format.half_points = half_points;
    return format;
}

RichDocument sample() {
    CharFormat styled = face("DejaVu Serif", 21);
    styled.bold = styled.italic = styled.underline = styled.strike_out = true;
    styled.colour = Colour{200, 10, 20};
    CharFormat black = face("DejaVu Sans", 36);
    black.colour = Colour{0, 0, 0};
    // Covers all three alignments, an empty paragraph, every style flag with a colour, a tab, a
    // newline inside a run, non-Latin text, a character outside the BMP, and a size of 1
    // half-point.
    return RichDocument{{
        Paragraph{Alignment::centre, {TextRun{"Title", black}}},
        Paragraph{Alignment::left, {}},
        Paragraph{Alignment::right,
                  {TextRun{"plain ", face("DejaVu Sans")}, TextRun{"styled", styled},
                   TextRun{" tab\tline\nend café 日本語 😀", face("Noto Sans", 1)}}},
        Paragraph{Alignment::left, {TextRun{"last", face("DejaVu Sans")}}},
    }};
}

TEST(RichTextAdapter, ModelThroughQTextDocumentAndBack) {
    QTextDocument document;
    set_rich_document(document, sample());
    EXPECT_EQ(rich_document_of(document), sample());
}

TEST(RichTextAdapter, BlocksFragmentsAndFormatsInQt) {
    QTextDocument document;
    set_rich_document(document, sample());
    ASSERT_EQ(document.blockCount(), 4);
    QTextBlock title = document.begin();
    EXPECT_EQ(title.text(), QStringLiteral("Title"));
    EXPECT_EQ(title.next().text(), QString());
    // The "\n" inside the run is stored as U+2028, a line break within the block, so the paragraph
    // stays one block.
    EXPECT_EQ(title.next().next().text(), QString::fromUtf8("plain styled tab\tline\u2028end café 日本語 😀"));
    EXPECT_EQ(title.next().next().next().text(), QStringLiteral("last"));
    // Masked to the horizontal bits, so any other alignment flags Qt adds do not affect the
    // comparison.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextBlock right = title.next().next();
    EXPECT_TRUE(right.blockFormat().alignment() & Qt::AlignRight);
    QTextBlock::iterator it = right.begin();
    ++it;
    QTextCharFormat styled = it.fragment().charFormat();
    EXPECT_EQ(it.fragment().text(), QStringLiteral("styled"));
    // The face is set as the FontFamilies list, with the model's one face as its only entry.
    EXPECT_EQ(styled.property(QTextFormat::FontFamilies).toStringList(), QStringList{QStringLiteral("DejaVu Serif")});
    EXPECT_EQ(styled.fontPointSize(), 10.5);
    EXPECT_EQ(styled.fontWeight(), QFont::Bold);
    EXPECT_TRUE(styled.fontItalic());
    EXPECT_TRUE(styled.fontUnderline());
    EXPECT_TRUE(styled.fontStrikeOut());
    EXPECT_EQ(styled.foreground().color(), QColor(200, 10, 20));
}

TEST(RichTextAdapter, ReplacesTheContentAsOneUndoStep) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("old text"));
    document.setUndoRedoEnabled(true);
    set_rich_document(document, sample());
    EXPECT_TRUE(document.isUndoAvailable());
    // A single undo must bring back the old text, so the replacement is one edit step and not one
    // per paragraph.
    document.undo();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("old text"));
}

TEST(RichTextAdapter, EmptyModelGivesOneEmptyBlock) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("something"));
    // The model has no paragraphs here, yet Qt always keeps one block, and that block reads back
    // as one paragraph without runs.
    set_rich_document(document, RichDocument{});
    EXPECT_EQ(document.toPlainText(), QString());
    RichDocument back = rich_document_of(document);
    ASSERT_EQ(back.paragraphs.size(), 1u);
    EXPECT_TRUE(back.paragraphs[0].runs.empty());
}

TEST(RichTextAdapter, CharactersQtWouldTakeAsParagraphEndsStayInTheParagraph) {
    QTextDocument document;
    // "\r" and U+2029 would start a new block in Qt, and U+FDD0 is a noncharacter.
    set_rich_document(document, RichDocument{{Paragraph{Alignment::left,
                                                         {TextRun{"a\rb\u2029c\uFDD0d", face("DejaVu Sans")}}}}});
    EXPECT_EQ(document.blockCount(), 1);
    RichDocument back = rich_document_of(document);
    ASSERT_EQ(back.paragraphs.size(), 1u);
    // "\r" and U+2029 come back as in-paragraph line breaks ("\n"), and U+FDD0 as U+FFFD.
    EXPECT_EQ(back.paragraphs[0].text(), "a\nb\nc\uFFFDd");
}

TEST(RichTextAdapter, UnsetFaceAndSizeTakeTheDocumentDefaults) {
    QTextDocument document;
    // The first run sets no face or size, so its face and size come from this default font: 11
    // points gives 22 half-points.
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans Mono"), 11));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("typed"));
    QTextCharFormat half;
    // Gives 9.3 × 2 = 18.6 half-points, read back as 19. DemiBold counts as bold. The face comes
    // from the older single FontFamily property when no family list is set.
    half.setFontPointSize(9.3);
    half.setFontWeight(QFont::DemiBold);
    half.setProperty(QTextFormat::FontFamily, QStringLiteral("Old Style Family"));
    cursor.insertText(QStringLiteral(" more"), half);
    RichDocument rich = rich_document_of(document);
    ASSERT_EQ(rich.paragraphs.size(), 1u);
    ASSERT_EQ(rich.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(rich.paragraphs[0].runs[0].format.face, "DejaVu Sans Mono");
    EXPECT_EQ(rich.paragraphs[0].runs[0].format.half_points, 22);
    EXPECT_FALSE(rich.paragraphs[0].runs[0].format.bold);
    // No foreground was set, so the model's optional colour stays empty and is not filled in as
    // black.
    EXPECT_FALSE(rich.paragraphs[0].runs[0].format.colour);
    EXPECT_EQ(rich.paragraphs[0].runs[1].format.face, "Old Style Family");
    EXPECT_EQ(rich.paragraphs[0].runs[1].format.half_points, 19);
    EXPECT_TRUE(rich.paragraphs[0].runs[1].format.bold);

    // An empty face in the model leaves the family unset.
    set_rich_document(document, RichDocument{{Paragraph{Alignment::left, {TextRun{"x", face("")}}}}});
    // The family was left unset, so reading back gives the default font's face.
    EXPECT_EQ(rich_document_of(document).paragraphs[0].runs[0].format.face, "DejaVu Sans Mono");
}

TEST(RichTextAdapter, FaceChosenInTheEditorIsTheFaceSaved) {
    // What the toolbar's font box does to a loaded run: only the families
    // change, and the model takes the new face.
    QTextDocument document;
    set_rich_document(document, RichDocument{{Paragraph{Alignment::left, {TextRun{"word", face("DejaVu Serif")}}}}});
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat chosen;
    chosen.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
    // Merging changes only the families, leaving the size and other fields the loaded run had.
    cursor.mergeCharFormat(chosen);
    EXPECT_EQ(rich_document_of(document).paragraphs.at(0).runs.at(0).format.face, "DejaVu Sans Mono");
}

TEST(RichTextAdapter, JustifiedIsLeftAndImagesAreLeftOut) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    cursor.setBlockFormat(justified);
    cursor.insertText(QStringLiteral("a"));
    // The image does not exist, but its object character is still in the block and must be left
    // out of the run text.
    cursor.insertImage(QStringLiteral("no-such-image.png"));
    cursor.insertText(QStringLiteral("b"));
    RichDocument rich = rich_document_of(document);
    ASSERT_EQ(rich.paragraphs.size(), 1u);
    // Qt's justified alignment has no model value and reads back as left.
    EXPECT_EQ(rich.paragraphs[0].alignment, Alignment::left);
    EXPECT_EQ(rich.paragraphs[0].text(), "ab");
}

TEST(RichTextAdapter, RtfThroughTheEditorAndBack) {
    // What the editor does on open and save: RTF to model to QTextDocument,
    // and back to the same RTF.
    std::string rtf = write_rtf(sample());
    QTextDocument document;
    set_rich_document(document, *read_rtf(rtf));
    EXPECT_EQ(write_rtf(rich_document_of(document)), rtf);
}

}  // namespace
}  // namespace kx
