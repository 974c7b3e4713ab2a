#pragma once

#include <memory>

namespace kx {
class Random;
}
class DocumentCommands;
class EncryptionSave;
class ScreenFlows;
class ToolFlows;

// The program's parts that run the main window's commands beyond its own
// widgets. The program builds them once the window exists, since their
// dialogs open over it and they work on its editor, and builds them anew when
// a test replaces a dialog factory; the window reaches them here each time a
// command runs.
struct ProgramParts {
    explicit ProgramParts(kx::Random& random);
    ~ProgramParts();

    // The program's one generator: the cipher and the tips draw from it.
    kx::Random& random;
    std::unique_ptr<DocumentCommands> document_commands;
    std::unique_ptr<EncryptionSave> encryption_save;
    std::unique_ptr<ToolFlows> tool_flows;
    std::unique_ptr<ScreenFlows> screen_flows;
};
