#pragma once

#include "platform/qt/document_io.h"

#include <QString>
#include <optional>

// What the Screen Tools and Encryption Save need of the document in the main
// window's editor.
class ScreenEditor {
public:
    virtual ~ScreenEditor() = default;
    // Writes the editor's document to `path` in `mode`; throws DocumentError.
    virtual void save_editor(const QString& path, EditorMode mode) = 0;
    // Replaces the editor's document with the file in `mode`; throws DocumentError.
    virtual void load_editor(const QString& path, EditorMode mode) = 0;
    virtual void set_editor_mode(EditorMode mode) = 0;
    virtual void clear_modified() = 0;
    // The font a loaded message shows in: "MS Sans Serif", and with
    // `black_8pt` also black at 8 points.
    virtual void set_message_font(bool black_8pt) = 0;
    virtual void focus_editor() = 0;
    // `FileNew`: clears the editor without asking; it held a message that is
    // now erased.
    virtual void file_new() = 0;
    // The file the document was last opened from or saved to; nothing for a
    // document never saved ("Untitled").
    virtual std::optional<QString> document_file() const = 0;
    // Names the document after the file it was just written to; the window's
    // caption shows the file's name.
    virtual void set_document_file(const QString& path) = 0;
};
