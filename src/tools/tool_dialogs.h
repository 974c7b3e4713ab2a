#pragma once

#include <QString>
#include <functional>

namespace kx {
class JobView;
}  // namespace kx
struct ToolFlowState;

// The titles and labels a flow puts on the job dialog.
struct JobDialogTexts {
    QString title;
    QString counter_label;  // empty: the dialog's own
    QString size_label;     // empty: the dialog's own
    QString name_label;     // empty: the dialog's own
};

// The dialogs the Tools and Screen Tools flows show. The program makes real
// windows; tests answer them. Each dialog reports through the flow state as
// its buttons do.
class ToolDialogs {
public:
    virtual ~ToolDialogs() = default;

    // The file chooser: sets state.chooser_ok ('Y' for the action button) and
    // may change the process's current folder; returns the name box text.
    virtual QString choose_file(ToolFlowState& state, const QString& title, const QString& action_caption) = 0;

    // The password dialog: sets state.go_ahead ('Y' for OK, else left as the
    // flow set it) and fills typed_password and typed_erase_number.
    virtual void ask_password(ToolFlowState& state, const QString& title, const QString& file_name,
                              bool decrypting) = 0;

    // The decryption information dialog with `text` in its memo; its Cancel
    // sets state.go_ahead to 'N'.
    virtual void show_information(ToolFlowState& state, const QString& text) = 0;

    // The job dialog: `job` runs once the dialog is on the screen, `prepare`
    // (when given) before it is shown. False when the job ended with an
    // error, already reported in the application's error box.
    virtual bool run_job(const JobDialogTexts& texts, const std::function<void(kx::JobView&)>& job,
                         const std::function<void(kx::JobView&)>& prepare = {}) = 0;

    // Message boxes.
    virtual void warning(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
    // Information icon, Yes and No: true on Yes.
    virtual bool ask_yes_no(const QString& text) = 0;
    // The application's error box.
    virtual void error(const QString& text) = 0;
};
