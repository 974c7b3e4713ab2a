/*
 * Carries out the File commands by pairing EditorDocument (text, name, modified flag) with
 * DocumentDialogs (questions and errors). New, Open and open_file first pass through
 * may_discard_changes. Save falls back to Save As for an untitled document. Reads and writes run
 * inside reporting_document_errors, so a failure is reported and leaves the name and the modified
 * flag as they were.
 */
#include "app/document_commands.h"

#include "app/app_texts.h"
#include "app/editor_document.h"

#include "platform/qt/document_dialogs.h"

void DocumentCommands::FileNew() {
    if (!may_discard_changes()) return;
    document_.file_new();
}

void DocumentCommands::FileOpen() {
    if (!may_discard_changes()) return;
    if (auto path = dialogs_.open_file_name()) load_file(*path);
}

void DocumentCommands::open_file(const QString& path) {
    if (may_discard_changes()) load_file(path);
}

void DocumentCommands::FileSave() {
    const std::optional<QString> file = document_.document_file();
    if (!file) {
        // An untitled document has no file to write to, so Save asks for one.
        FileSaveAs();
        return;
    }
    // After a failed write the document stays modified, which makes the Yes answer in
    // may_discard_changes stop the command.
    if (!write_document(*file)) return;
    document_.clear_modified();
    document_.set_document_file(*file);
}

void DocumentCommands::FileSaveAs() {
    const std::optional<QString> path = choose_file_to_write(dialogs_, app_text::save_as_title);
    if (!path) return;
    if (!write_document(*path)) return;
    document_.set_document_file(*path);
    document_.clear_modified();
}

bool DocumentCommands::may_discard_changes() {
    if (!document_.is_modified()) return true;
    switch (dialogs_.confirm(app_text::save_changes.arg(document_.name()))) {
    case DocumentDialogs::Answer::yes:
        FileSave();
        // Goes on only when the document really reached its file.
        return !document_.is_modified();
    case DocumentDialogs::Answer::no: return true;
    case DocumentDialogs::Answer::cancel: return false;
    }
    // This is reached only if confirm returns none of the three answers, and it then counts as
    // Cancel.
    return false;
}

void DocumentCommands::load_file(const QString& path) {
    if (!reporting_document_errors(dialogs_, [&] { document_.load_editor(path, document_.mode()); })) return;
    document_.set_document_file(path);
    document_.focus_editor();
    // The modified flag is cleared last, so the text just loaded counts as unchanged.
    document_.clear_modified();
}

bool DocumentCommands::write_document(const QString& path) {
    return reporting_document_errors(dialogs_, [&] { document_.save_editor(path, document_.mode()); });
}
