/*
 * Shows a message session's steps through ToolDialogs and the shared ToolFlowState; the verdict's
 * answer comes back in state_.go_ahead.
 */
#include "tools/dialog_session.h"

#include "engine/job_view.h"

bool DialogSession::show_verdict(const std::string& text, bool accepted) {
    if (!accepted) state_.go_ahead = 'N';
    dialogs_.show_information(state_, QString::fromStdString(text));
    // Read after the dialog, which may change go_ahead; a refusal sets it to 'N' before the
    // dialog.
    return state_.go_ahead == 'Y';
}

bool DialogSession::run_job(const std::function<void(kx::JobView&)>& job, bool refused_before) {
    std::function<void(kx::JobView&)> prepare;
    if (refused_before && home_ == kx::MessageHome::screen) {
        prepare = [](kx::JobView& view) {
            view.show_close_button();
            view.show_access_denied();
        };
    }
    return dialogs_.run_job(job_texts_, job, prepare);
}

void DialogSession::show_count(const std::string& text) {
    dialogs_.show_information(state_, QString::fromStdString(text));
}

void DialogSession::clear_editor() {
    // An empty callback does nothing.
    if (clear_editor_) clear_editor_();
}
