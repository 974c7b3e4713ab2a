#include "platform/qt/document_io.h"

#include "platform/byte_file.h"
#include "platform/io_error.h"
#include "platform/qt/rich_text_adapter.h"
#include "platform/replacing_writer.h"
#include "richtext/load_document.h"
#include "richtext/plain_text.h"
#include "richtext/rtf_writer.h"

#include <QFont>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString cannot_open = QStringLiteral("Cannot open file %1");
const QString cannot_create = QStringLiteral("Cannot create file %1");
const QString failed_to_load = QStringLiteral("Failed to Load Stream");
const QString failed_to_save = QStringLiteral("Failed to Save Stream");

std::string read_whole(const QString& path) {
    std::unique_ptr<kx::ByteReader> reader;
    try {
        reader = std::make_unique<kx::ByteReader>(path.toStdString());
    } catch (const kx::IoError&) {
        throw DocumentError(cannot_open.arg(path));
    }
    try {
        std::string bytes;
        std::uint8_t chunk[64 * 1024];
        while (std::size_t got = reader->read_some(chunk, sizeof chunk))
            bytes.append(reinterpret_cast<const char*>(chunk), got);
        return bytes;
    } catch (const kx::IoError&) {
        throw DocumentError(failed_to_load);
    }
}

// The editor's text as a plain-text file: UTF-8 with CR LF line ends. The
// raw text keeps every character as it is; toPlainText() would turn a
// non-breaking space into a space.
std::string plain_text_of(const QTextDocument& document) {
    QString text = document.toRawText();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

// The format of a file's text that is not rich text: the document's default
// font, as plain characters show in the editor. No face of its own, so the
// default face shows, and the default size.
kx::CharFormat plain_format_of(const QTextDocument& document) {
    kx::CharFormat format;
    const double points = document.defaultFont().pointSizeF();
    if (points > 0) format.half_points = std::max(1, static_cast<int>(std::lround(points * 2)));
    return format;
}

}  // namespace

void load_document_file(QTextDocument& document, const QString& path, EditorMode mode) {
    const std::string bytes = read_whole(path);
    if (mode == EditorMode::rich_text) {
        set_rich_document(document, kx::load_document(bytes, plain_format_of(document)));
    } else {
        document.setPlainText(QString::fromStdString(kx::document_from_plain_text(bytes).text()));
    }
    // Undo must not bring the document that was there before back under the new name.
    document.clearUndoRedoStacks();
}

void save_document_file(const QTextDocument& document, const QString& path, EditorMode mode) {
    const std::string bytes =
        mode == EditorMode::rich_text ? kx::write_rtf(rich_document_of(document)) : plain_text_of(document);
    // A save that fails half-way leaves the file as it was.
    std::unique_ptr<kx::ReplacingWriter> writer;
    try {
        writer = std::make_unique<kx::ReplacingWriter>(path.toStdString());
    } catch (const kx::IoError&) {
        throw DocumentError(cannot_create.arg(path));
    }
    try {
        writer->write(bytes);
        writer->commit();
    } catch (const kx::IoError&) {
        throw DocumentError(failed_to_save);
    }
}
