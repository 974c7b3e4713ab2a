/*
 * Converts between the program's RichDocument model and a QTextDocument, in both directions.
 * set_rich_document clears the document and rebuilds it paragraph by paragraph, turning each piece
 * into Qt form with qt_text, qt_format and qt_alignment. rich_document_of walks the blocks and
 * fragments back with model_text, format_of and alignment_of, and joins neighbouring fragments
 * whose converted formats are equal into one run. The two are not exact inverses: justified comes
 * back as left, an empty face comes back as the default font's family, and object characters are
 * dropped.
 */
#include "platform/qt/rich_text_adapter.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace kx {
namespace {

// Qt's frame markers and paragraph ends cannot stand inside a fragment.
constexpr char16_t beginning_of_frame = 0xFDD0;
constexpr char16_t end_of_frame = 0xFDD1;

// The face once more, as a string. QTextDocument finds a character format
// among those it holds by a hash in which a list property such as
// FontFamilies counts by its type alone: formats that differ only in their
// face would share one hash, and each new one would be compared with all
// before it, which makes loading quadratic in the number of faces. Qt shows
// nothing of this property; it only tells the hashes apart.
constexpr int face_hash_property = QTextFormat::UserProperty + 1;

// Each UTF-16 unit is replaced in place, so the length never changes; for example "a\r\nb" becomes
// a, U+2028, U+2028, b, which is two line breaks.
QString qt_text(const std::string& text) {
    QString out = QString::fromStdString(text);
    for (QChar& ch : out) {
        char16_t c = ch.unicode();
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
            ch = QChar::LineSeparator;
        else if (c == beginning_of_frame || c == end_of_frame)
            ch = QChar::ReplacementCharacter;
    }
    return out;
}

// Every property except face and colour is set explicitly, so a run never takes on the format of
// the text inserted before it; half_points 25 gives 12.5 pt, and 0 is raised to 1, giving 0.5 pt.
QTextCharFormat qt_format(const CharFormat& format) {
    QTextCharFormat out;
    if (!format.face.empty()) {
        QString face = QString::fromStdString(format.face);
        out.setFontFamilies(QStringList{face});
        out.setProperty(face_hash_property, face);
    }
    // QFont takes sizes up to a few thousand points; RTF's own limit is
    // 1638 pt.
    out.setFontPointSize(std::clamp(format.half_points, 1, 3276) / 2.0);
    out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    out.setFontItalic(format.italic);
    out.setFontUnderline(format.underline);
    out.setFontStrikeOut(format.strike_out);
    if (format.colour) out.setForeground(QColor(format.colour->red, format.colour->green, format.colour->blue));
    return out;
}

Qt::Alignment qt_alignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::centre: return Qt::AlignHCenter;
        // AlignAbsolute makes right mean the right edge even in right-to-left text, rather than
        // the trailing edge.
        case Alignment::right: return Qt::AlignRight | Qt::AlignAbsolute;
        case Alignment::left: break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

Alignment alignment_of(Qt::Alignment alignment) {
    Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter) return Alignment::centre;
    if (horizontal & Qt::AlignRight) return Alignment::right;
    return Alignment::left;
}

// Tries the FontFamilies list first, then the single FontFamily property, then the fallback, so a
// run inserted without a face reads back as the default font's family.
std::string face_of(const QTextCharFormat& format, const QFont& fallback) {
    QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty() && !families.front().isEmpty()) return families.front().toStdString();
    QString family = format.property(QTextFormat::FontFamily).toString();
    if (!family.isEmpty()) return family.toStdString();
    return fallback.family().toStdString();
}

int half_points_of(const QTextCharFormat& format, const QFont& fallback) {
    // pointSizeF() is -1 for a font sized in pixels, and that case falls to 12 pt; 10.5 pt gives
    // 21 half points, and 0.2 pt rounds to 0 and is raised to 1.
    double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : fallback.pointSizeF();
    if (!(points > 0)) points = 12;
    return std::max(1, static_cast<int>(std::lround(points * 2)));
}

CharFormat format_of(const QTextCharFormat& format, const QFont& fallback) {
    CharFormat out;
    out.face = face_of(format, fallback);
    out.half_points = half_points_of(format, fallback);
    // Medium and lighter weights are read as not bold.
    out.bold = format.fontWeight() >= QFont::DemiBold;
    out.italic = format.fontItalic();
    out.underline = format.fontUnderline();
    out.strike_out = format.fontStrikeOut();
    // A foreground property holding NoBrush gives no colour, not black.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        QColor colour = format.foreground().color().toRgb();
        out.colour = Colour{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                            static_cast<std::uint8_t>(colour.blue())};
    }
    return out;
}

std::string model_text(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        if (ch == QChar::LineSeparator)
            out += QLatin1Char('\n');
        else if (ch != QChar::ObjectReplacementCharacter)
            out += ch;
    }
    return out.toStdString();
}

}  // namespace

void set_rich_document(QTextDocument& document, const RichDocument& rich) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Resets the formats of the one empty block left after the removal, so alignment and character
    // format from the old content do not carry over.
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    bool first = true;
    for (const Paragraph& paragraph : rich.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(qt_alignment(paragraph.alignment));
        // The first paragraph reuses that remaining block and each later one adds a block, so n
        // paragraphs make n blocks; an empty RichDocument leaves one empty, plain block.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, QTextCharFormat());
        first = false;
        for (const TextRun& run : paragraph.runs)
            if (!run.text.empty()) cursor.insertText(qt_text(run.text), qt_format(run.format));
    }
    cursor.endEditBlock();
}

RichDocument rich_document_of(const QTextDocument& document) {
    const QFont fallback = document.defaultFont();
    RichDocument rich;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Paragraph paragraph;
        paragraph.alignment = alignment_of(block.blockFormat().alignment());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            std::string text = model_text(fragment.text());
            // A fragment that held only object characters is skipped, so "a", an image, then "b"
            // in one format join into the single run "ab".
            if (text.empty()) continue;
            CharFormat format = format_of(fragment.charFormat(), fallback);
            // Fragments Qt keeps apart can convert to equal formats, for example one naming the
            // default family and one naming no family; these merge into one run.
            if (!paragraph.runs.empty() && paragraph.runs.back().format == format)
                paragraph.runs.back().text += text;
            else
                paragraph.runs.push_back({std::move(text), std::move(format)});
        }
        rich.paragraphs.push_back(std::move(paragraph));
    }
    return rich;
}

}  // namespace kx
