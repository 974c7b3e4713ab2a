/*
 * Ties the main window's QTextEdit to the document's name, mode and window caption. The editor's
 * QTextDocument holds the text and the modified flag. name_ is either the untitled marker or the
 * full path of the last file, and document_file derives from it. The caption changes in file_new
 * and set_document_file.
 */
#include "app/editor_document.h"

#include "app/app_texts.h"

#include <QFileInfo>
#include <QTextDocument>
#include <QTextEdit>

EditorDocument::EditorDocument(QTextEdit& editor, QWidget& window)
    : editor_(editor), window_(window), name_(app_text::untitled) {
    // At construction the caption is the program's alone, without the "[Untitled]" that file_new
    // adds.
    set_caption(app_text::caption);
}

bool EditorDocument::is_modified() const { return editor_.document()->isModified(); }

const QTextDocument& EditorDocument::text() const { return *editor_.document(); }

void EditorDocument::save_editor(const QString& path, EditorMode mode) {
    save_document_file(*editor_.document(), path, mode);
}

void EditorDocument::load_editor(const QString& path, EditorMode mode) {
    load_document_file(*editor_.document(), path, mode);
    // After a load the editor is editable, whatever its read-only state was before.
    editor_.setReadOnly(false);
}

void EditorDocument::clear_modified() { editor_.document()->setModified(false); }

// With false only the family changes; with true the font is also 8 pt and the text black.
void EditorDocument::set_message_font(bool black_8pt) {
    QFont font = editor_.document()->defaultFont();
    font.setFamily(QStringLiteral("MS Sans Serif"));
    if (black_8pt) font.setPointSize(8);
    editor_.document()->setDefaultFont(font);
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("MS Sans Serif")});
    if (black_8pt) {
        format.setFontPointSize(8);
        format.setForeground(Qt::black);
    }
    // The default font covers text with no format of its own, and the current format is what
    // typing at the caret takes.
    editor_.setCurrentCharFormat(format);
}

void EditorDocument::focus_editor() { editor_.setFocus(); }

void EditorDocument::file_new() {
    name_ = app_text::untitled;
    // The flag is reset after the clear, so the empty document counts as unchanged.
    editor_.clear();
    clear_modified();
    set_caption(app_text::caption + QStringLiteral(" - [") + app_text::untitled + QStringLiteral("]"));
}

std::optional<QString> EditorDocument::document_file() const {
    // Only the marker itself: a file named "Untitled" has a full path.
    if (name_ == app_text::untitled) return std::nullopt;
    return name_;
}

void EditorDocument::set_document_file(const QString& path) {
    name_ = path;
    // Only the file name goes into the caption: "/tmp/note.rtf" gives "KX-TRUX version 2.0 -
    // note.rtf".
    set_caption(app_text::caption + QStringLiteral(" - ") + QFileInfo(path).fileName());
}

// The caption alone: the title carries no mark of unsaved changes, which the
// program asks about instead.
void EditorDocument::set_caption(const QString& caption) { window_.setWindowTitle(caption); }
