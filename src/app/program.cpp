/*
 * Builds the program's long-lived objects and wires them together. Members are constructed in
 * declaration order, so the generator exists before the engine, and parts_ exists before the
 * window that refers to it. The part objects are created by the two set_*_dialogs calls, which
 * rebuild them whenever a dialog factory is replaced.
 */
#include "app/program.h"

#include "app/document_commands.h"
#include "app/editor_document.h"
#include "app/main_window.h"
#include "screen/encryption_save.h"
#include "screen/screen_flows.h"
#include "tools/qt_tool_dialogs.h"
#include "tools/tool_flows.h"

#include "platform/qt/document_dialogs.h"

// Keeps a reference; random_ is declared first in Program, so it outlives parts_.
ProgramParts::ProgramParts(kx::Random& random) : random(random) {}

// Defined here, where the part types are complete, as the unique_ptr members require.
ProgramParts::~ProgramParts() = default;

Program::Program() : engine_(random_), parts_(random_), window_(std::make_unique<TLogoAppForm>(parts_)) {
    // The dialogs open over the window, so they come after it.
    set_document_dialogs(std::make_unique<QtDocumentDialogs>(window_.get()));
    set_tool_dialogs(std::make_unique<QtToolDialogs>(window_.get()));
}

// The parts go first: they work with the dialogs and the window's editor.
Program::~Program() {
    // Without these resets, the members would be destroyed in reverse order, taking the dialogs
    // and the window before the parts that refer to them.
    parts_.screen_flows.reset();
    parts_.tool_flows.reset();
    parts_.encryption_save.reset();
    parts_.document_commands.reset();
}

void Program::set_document_dialogs(std::unique_ptr<DocumentDialogs> dialogs) {
    document_dialogs_ = std::move(dialogs);
    // Both objects keep the factory by reference, so each is rebuilt to use the new one.
    parts_.document_commands = std::make_unique<DocumentCommands>(window_->editor_document(), *document_dialogs_);
    parts_.encryption_save = std::make_unique<EncryptionSave>(window_->editor_document(), *document_dialogs_);
}

void Program::set_tool_dialogs(std::unique_ptr<ToolDialogs> dialogs) {
    tool_dialogs_ = std::move(dialogs);
    parts_.tool_flows = std::make_unique<ToolFlows>(engine_, exam_, reading_jobs_, flow_state_, *tool_dialogs_);
    parts_.screen_flows = std::make_unique<ScreenFlows>(engine_, exam_, reading_jobs_, flow_state_, *tool_dialogs_,
                                                        window_->editor_document());
}
