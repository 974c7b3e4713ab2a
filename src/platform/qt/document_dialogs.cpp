/*
 * Qt side of the document dialogs: choosing file names, a yes/no/cancel question and the error
 * box, all shown over parent_. choose_file_to_write adds the overwrite question to save_file_name.
 * reporting_document_errors runs a step and turns a DocumentError into an error box and a false
 * result.
 */
#include "platform/qt/document_dialogs.h"

#include "platform/qt/application_error.h"
#include "platform/qt/centred_message_box.h"
#include "platform/qt/document_io.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// Both file dialogs: the default suffix is added to a name without one, and
// the program asks about overwriting itself.
std::optional<QString> run_file_dialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    dialog.setNameFilter(QStringLiteral("All Files (*)"));
    // The dialog's own overwrite question is turned off because choose_file_to_write asks it
    // through confirm.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A cancelled dialog and one accepted with no selection both give nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> QtDocumentDialogs::open_file_name() {
    return run_file_dialog(parent_, QFileDialog::AcceptOpen, QString());
}

std::optional<QString> QtDocumentDialogs::save_file_name(const QString& title) {
    return run_file_dialog(parent_, QFileDialog::AcceptSave, title);
}

DocumentDialogs::Answer QtDocumentDialogs::confirm(const QString& text) {
    auto button = kx::show_box(parent_, QMessageBox::Question, QStringLiteral("Confirm"), text,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (button == QMessageBox::Yes) return Answer::yes;
    if (button == QMessageBox::No) return Answer::no;
    // Any result other than Yes or No counts as cancel.
    return Answer::cancel;
}

void QtDocumentDialogs::error(const QString& text) { kx::show_application_error(parent_, text); }

std::optional<QString> choose_file_to_write(DocumentDialogs& dialogs, const QString& title) {
    auto path = dialogs.save_file_name(title);
    if (!path) return std::nullopt;
    // Only yes goes on, while no and cancel both drop the write; the test is by name, so an
    // existing folder also brings up the question.
    if (QFileInfo::exists(*path) &&
        dialogs.confirm(document_text::overwrite.arg(*path)) != DocumentDialogs::Answer::yes)
        return std::nullopt;
    return path;
}

// Only DocumentError is caught; any other exception passes out of this function.
bool reporting_document_errors(DocumentDialogs& dialogs, const std::function<void()>& step) {
    try {
        step();
    } catch (const DocumentError& error) {
        dialogs.error(error.text());
        return false;
    }
    return true;
}
