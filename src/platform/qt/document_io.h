#pragma once

#include <QString>
#include <stdexcept>

class QTextDocument;

// How the editor loads and saves: rich text (taking a file that is not rich
// text as plain text), or bare text.
enum class EditorMode { rich_text, plain_text };

// A load or save that failed; the text is what the user is shown.
class DocumentError : public std::runtime_error {
public:
    explicit DocumentError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// Replaces the document with the file's content; a file that is not rich
// text shows as plain characters in the document's default font. Throws DocumentError
// ("Cannot open file %s", "Failed to Load Stream"); the document is
// unchanged then.
void load_document_file(QTextDocument& document, const QString& path, EditorMode mode);

// Writes the document to the file, replacing it. Throws DocumentError
// ("Cannot create file %s", "Failed to Save Stream").
void save_document_file(const QTextDocument& document, const QString& path, EditorMode mode);
