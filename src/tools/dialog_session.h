#pragma once

#include "tools/tool_dialogs.h"
#include "tools/tool_flow_state.h"

#include "autoerase/message_session.h"

#include <functional>

// A decryption's session shown in the program's dialogs: the verdict and the
// count of a wrong phrase in the decryption information dialog, the job in
// the job dialog. A message on the screen shows a refusal found by the
// examination in the job dialog from the start, and is cleared from the
// editor when it is erased.
class DialogSession : public kx::SessionFrontEnd {
public:
    DialogSession(ToolDialogs& dialogs, ToolFlowState& state, JobDialogTexts job_texts, kx::MessageHome home,
                  std::function<void()> clear_editor = {})
        : dialogs_(dialogs), state_(state), job_texts_(std::move(job_texts)), home_(home),
          clear_editor_(std::move(clear_editor)) {}

    bool show_verdict(const std::string& text, bool accepted) override;
    bool run_job(const std::function<void(kx::JobView&)>& job, bool refused_before) override;
    void show_count(const std::string& text) override;
    void clear_editor() override;

private:
    ToolDialogs& dialogs_;
    ToolFlowState& state_;
    JobDialogTexts job_texts_;
    kx::MessageHome home_;
    std::function<void()> clear_editor_;
};
