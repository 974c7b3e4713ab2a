/*
 * Shows each Tools dialog as a modal window over parent_. Each method builds its dialog on the
 * stack, fills it and runs exec. It then copies out what the flow needs before the dialog is
 * destroyed on return. Answers reach the flow through ToolFlowState or through the return value.
 */
#include "tools/qt_tool_dialogs.h"

#include "tools/file_chooser.h"
#include "tools/info_dialog.h"
#include "tools/job_dialog.h"
#include "tools/password_dialog.h"
#include "tools/tool_flow_state.h"

#include "platform/qt/application_error.h"
#include "platform/qt/centred_message_box.h"

QString QtToolDialogs::choose_file(ToolFlowState& state, const QString& title, const QString& action_caption) {
    TEMAD chooser(state, parent_);
    chooser.setWindowTitle(title);
    // An empty caption keeps the chooser's own action caption.
    if (!action_caption.isEmpty()) chooser.set_action_caption(action_caption);
    chooser.exec();
    // Returned whether or not the action button was pressed; state.chooser_ok tells which.
    return chooser.name_text();
}

void QtToolDialogs::ask_password(ToolFlowState& state, const QString& title, const QString& file_name, bool decrypting) {
    TPassDLG dialog(state, parent_);
    if (decrypting) dialog.hide_erase_number();
    dialog.setWindowTitle(title);
    dialog.set_file_name(file_name);
    dialog.exec();
    // Copied however the dialog was closed, Cancel included; go_ahead tells the flow whether to
    // use them.
    state.typed_password = dialog.typed_password();
    state.typed_erase_number = dialog.typed_erase_number();
}

void QtToolDialogs::show_information(ToolFlowState& state, const QString& text) {
    TDecInfo dialog(state, parent_);
    dialog.show_info_text(text);
    dialog.exec();
}

bool QtToolDialogs::run_job(const JobDialogTexts& texts, const std::function<void(kx::JobView&)>& job,
                            const std::function<void(kx::JobView&)>& prepare) {
    TVornD dialog(parent_);
    dialog.set_texts(texts);
    // prepare runs before the dialog is shown and before the job is set, so it can fill the size
    // and name fields first.
    if (prepare) prepare(dialog);
    dialog.set_job(job);
    dialog.exec();
    return dialog.finished();
}

void QtToolDialogs::warning(const QString& text) {
    kx::show_box(parent_, QMessageBox::Warning, QStringLiteral("Warning"), text);
}

void QtToolDialogs::information(const QString& text) {
    kx::show_box(parent_, QMessageBox::Information, QStringLiteral("Information"), text);
}

bool QtToolDialogs::ask_yes_no(const QString& text) {
    return kx::show_box(parent_, QMessageBox::Information, QStringLiteral("Information"), text,
                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtToolDialogs::error(const QString& text) { kx::show_application_error(parent_, text); }
