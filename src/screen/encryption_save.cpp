#include "screen/encryption_save.h"

#include "screen/screen_editor.h"

#include "platform/qt/document_dialogs.h"

namespace {
const QString save_as_title = QStringLiteral("Encryption save as");
}  // namespace

void EncryptionSave::EncryptionSave1Click() {
    const std::optional<QString> file = editor_.document_file();
    if (!file) {
        EncryptionSaveAs1Click();
        return;
    }
    if (!write_plain_text(*file)) return;
    editor_.clear_modified();
}

void EncryptionSave::EncryptionSaveAs1Click() {
    const std::optional<QString> path = choose_file_to_write(dialogs_, save_as_title);
    if (!path) return;
    if (!write_plain_text(*path)) return;
    editor_.set_document_file(*path);
    editor_.clear_modified();
}

// The editor is in plain-text mode for the write and back in rich-text mode
// afterwards, also when the write failed: left in plain-text mode, the next
// ordinary Save would drop the document's formatting.
bool EncryptionSave::write_plain_text(const QString& path) {
    editor_.set_editor_mode(EditorMode::plain_text);
    const bool written =
        reporting_document_errors(dialogs_, [&] { editor_.save_editor(path, EditorMode::plain_text); });
    editor_.set_editor_mode(EditorMode::rich_text);
    return written;
}
