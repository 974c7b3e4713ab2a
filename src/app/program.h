#pragma once

#include "app/program_parts.h"

#include "autoerase/examination_state.h"
#include "autoerase/message_jobs.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "tools/tool_flow_state.h"

#include <memory>

class DocumentDialogs;
class TLogoAppForm;
class ToolDialogs;

// The desktop program's parts, built once at start-up and kept for the run:
// the generator, the engine's and the examination's state, the jobs that
// read messages, the Tools flows' state, the dialog factories, the flows and
// the main window, which is handed the parts its commands run on.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    TLogoAppForm& window() { return *window_; }

    // Replaces the dialogs of the document commands and Encryption Save
    // (tests answer them).
    void set_document_dialogs(std::unique_ptr<DocumentDialogs> dialogs);
    // Replaces the dialogs of the Tools and Screen Tools (tests answer them).
    void set_tool_dialogs(std::unique_ptr<ToolDialogs> dialogs);

private:
    kx::Random random_;
    kx::Engine engine_;
    kx::Examination exam_;
    kx::ReadingJobs reading_jobs_;
    ToolFlowState flow_state_;
    ProgramParts parts_;
    std::unique_ptr<TLogoAppForm> window_;
    std::unique_ptr<DocumentDialogs> document_dialogs_;
    std::unique_ptr<ToolDialogs> tool_dialogs_;
};
