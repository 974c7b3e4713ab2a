#pragma once

#include "screen/screen_editor.h"

#include "platform/qt/document_io.h"

#include <QString>

class QTextDocument;
class QTextEdit;
class QWidget;

// The document in the main window's editor: its text and formatting (the
// editor), its name, the mode the editor loads and saves in, and the window
// caption that shows the name. The document commands, Print, the Screen Tools
// and Encryption Save work on the editor through it.
class EditorDocument : public ScreenEditor {
public:
    // `window` shows the caption and the modified mark; the document starts
    // "Untitled" under the program's own caption.
    EditorDocument(QTextEdit& editor, QWidget& window);

    // The full path of the file the document was last opened from or saved
    // to, or "Untitled".
    const QString& name() const { return name_; }
    EditorMode mode() const { return mode_; }
    bool is_modified() const;
    const QTextDocument& text() const;

    void save_editor(const QString& path, EditorMode mode) override;
    void load_editor(const QString& path, EditorMode mode) override;
    void set_editor_mode(EditorMode mode) override { mode_ = mode; }
    void clear_modified() override;
    void set_message_font(bool black_8pt) override;
    void focus_editor() override;
    // Clears the editor without asking: a new, unnamed document.
    void file_new() override;
    std::optional<QString> document_file() const override;
    void set_document_file(const QString& path) override;

private:
    // Shows `caption` as the window's title, followed by the modified mark.
    void set_caption(const QString& caption);

    QTextEdit& editor_;
    QWidget& window_;
    QString name_;
    EditorMode mode_ = EditorMode::rich_text;
};
