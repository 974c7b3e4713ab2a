// File > New, Open, Save, Save As and Exit.
#include "app/main_window.h"

#include "app/app_texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTextEdit>

// Loading or clearing the editor changes the document with its signals
// blocked, so the window's "modified" mark is cleared here as well.
void TLogoAppForm::clear_modified() {
    RichEdit1->document()->setModified(false);
    setWindowModified(false);
}

void TLogoAppForm::new_document() {
    document_name_ = app_text::untitled;
    RichEdit1->clear();
    clear_modified();
    set_caption(app_text::caption + QStringLiteral(" - [") + app_text::untitled + QStringLiteral("]"));
}

bool TLogoAppForm::may_discard_changes() {
    if (!RichEdit1->document()->isModified()) return true;
    switch (dialogs_->confirm(app_text::save_changes.arg(document_name_))) {
    case DocumentDialogs::Answer::yes: {
        FileSave();
        // Goes on only when the document really reached its file.
        return !RichEdit1->document()->isModified();
    }
    case DocumentDialogs::Answer::no: return true;
    case DocumentDialogs::Answer::cancel: return false;
    }
    return false;
}

void TLogoAppForm::FileNew() {
    if (!may_discard_changes()) return;
    new_document();
}

void TLogoAppForm::FileOpen() {
    if (!may_discard_changes()) return;
    if (auto path = dialogs_->open_file_name()) load_file(*path);
}

void TLogoAppForm::open_file(const QString& path) {
    if (may_discard_changes()) load_file(path);
}

void TLogoAppForm::load_file(const QString& path) {
    if (!reporting_document_errors(*dialogs_, [&] { load_document_file(*RichEdit1->document(), path, mode_); }))
        return;
    document_name_ = path;
    RichEdit1->setFocus();
    clear_modified();
    RichEdit1->setReadOnly(false);
    set_caption_for(path);
}

bool TLogoAppForm::write_document(const QString& path, EditorMode mode) {
    return reporting_document_errors(*dialogs_, [&] { save_document_file(*RichEdit1->document(), path, mode); });
}

void TLogoAppForm::FileSave() {
    if (document_name_ == app_text::untitled) {
        FileSaveAs();
        return;
    }
    if (!write_document(document_name_, mode_)) return;
    clear_modified();
    set_caption_for(document_name_);
}

void TLogoAppForm::FileSaveAs() {
    auto path = choose_file_to_write(*dialogs_, app_text::save_as_title);
    if (!path) return;
    if (!write_document(*path, mode_)) return;
    document_name_ = *path;
    clear_modified();
    set_caption_for(*path);
}

void TLogoAppForm::FileExit() { close(); }

void TLogoAppForm::closeEvent(QCloseEvent* event) {
    if (!asks_before_closing_ || may_discard_changes()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TLogoAppForm::end_session() {
    asks_before_closing_ = false;
    // Dialogs first: a job dialog stops its job as it closes.
    QApplication::closeAllWindows();
    close();
    // Also ends the loop of a box that will not close by itself (a Yes/No
    // question) and of every dialog open beneath it.
    QCoreApplication::exit(0);
}

// Encryption Save and Save As write the editor's text as plain text, so that an
// encrypted message on the screen reaches its file as nothing but its
// characters. The editor is in plain-text mode for the write and back in
// rich-text mode afterwards, also when the write failed: left in plain-text
// mode, the next ordinary Save would drop the document's formatting.
bool TLogoAppForm::write_plain_text(const QString& path) {
    mode_ = EditorMode::plain_text;
    const bool written = write_document(path, mode_);
    mode_ = EditorMode::rich_text;
    return written;
}

void TLogoAppForm::EncryptionSave1Click() {
    if (document_name_ == app_text::untitled) {
        EncryptionSaveAs1Click();
        return;
    }
    if (!write_plain_text(document_name_)) return;
    clear_modified();
}

void TLogoAppForm::EncryptionSaveAs1Click() {
    auto path = choose_file_to_write(*dialogs_, app_text::encryption_save_as_title);
    if (!path) return;
    if (!write_plain_text(*path)) return;
    document_name_ = *path;
    clear_modified();
    set_caption_for(*path);
}
