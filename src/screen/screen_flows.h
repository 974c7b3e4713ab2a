#pragma once

#include "screen/screen_editor.h"
#include "tools/tool_dialogs.h"
#include "tools/tool_flow_state.h"

namespace kx {
struct Engine;
struct Examination;
class MessageJobs;
}  // namespace kx

namespace screen_text {
inline const QString scratch_input_name = QString::fromUtf8("\xC3\x88\xC3\x89\xC3\x89\xC3\x89\xC3\x8B\xC3\x87");
inline const QString scratch_output_name = QStringLiteral("SCREEN");
inline const QString on_screen = QStringLiteral("ON SCREEN");
inline const QString short_password = QStringLiteral("You entered less than 7 characters for password or phrase");
}  // namespace screen_text

// The Screen Tools: encrypt, decrypt and analyse the text in the editor by
// running the ordinary file jobs on scratch files in a private folder.
class ScreenFlows {
public:
    ScreenFlows(kx::Engine& engine, kx::Examination& exam, kx::MessageJobs& jobs, ToolFlowState& state,
                ToolDialogs& dialogs, ScreenEditor& editor)
        : engine_(engine), exam_(exam), jobs_(jobs), state_(state), dialogs_(dialogs), editor_(editor) {}

    void Emailencrypt1Click() { encrypt(false); }
    void EmailencrptCompact1Click() { encrypt(true); }
    void Decrypt2Click();
    void Analize1Click();

private:
    void encrypt(bool compact);
    void write_screen_text(const QString& path);
    // Runs `command` and reports the errors that end it in the application's error box.
    template <typename Command>
    void reporting_errors(Command command);

    kx::Engine& engine_;
    kx::Examination& exam_;
    kx::MessageJobs& jobs_;
    ToolFlowState& state_;
    ToolDialogs& dialogs_;
    ScreenEditor& editor_;
};
