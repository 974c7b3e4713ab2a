#pragma once

#include "tools/tool_dialogs.h"
#include "tools/tool_flow_state.h"

#include "autoerase/message_session.h"
#include "engine/phrase_rules.h"
#include "platform/secure_erase.h"

#include <optional>
#include <string>

namespace kx {
struct Engine;
struct Examination;
class MessageJobs;
}  // namespace kx

// Texts of the Tools flows.
namespace tool_text {
inline const QString short_password = QString::fromStdString(kx::phrase::too_short_text);
inline const QString bad_erase_number = QStringLiteral(
    "You have entered an invalid or left blank a auto erasing number. Enter 1 through 9 or U for unlimited trys, "
    "for the person whom your seending this encrypted message can decrypt it.");
inline const QString erase_question = QString::fromLatin1(kx::erase_text::question);
inline const QString erased = QString::fromLatin1(kx::erase_text::erased);
}  // namespace tool_text

// The commands of the Tools menu: pick the files, take the phrase and the
// erase number, examine a message before it is decrypted, run the job, and
// count a wrong phrase against the message.
class ToolFlows {
public:
    ToolFlows(kx::Engine& engine, kx::Examination& exam, kx::MessageJobs& jobs, ToolFlowState& state,
              ToolDialogs& dialogs)
        : engine_(engine), exam_(exam), jobs_(jobs), state_(state), dialogs_(dialogs) {}

    // The three menu commands that share `TypeEncrypt`.
    void EmailEncypt400000patterns1Click();
    void MaximumEncypt47million1Click();
    void Decrypt1Click();
    void analizeClick();
    void Erase1Click();

    // `TypeEncrypt`: the flow for 'E', 'M' and 'D' (read from command_letter).
    void TypeEncrypt(const QString& password_title, const QString& chooser_title, const QString& job_title,
                     const QString& counter_label);

private:
    // Shows a chooser and builds its path from the current folder and the
    // name box, however the chooser was closed.
    QString pick(const QString& title, const QString& action_caption, QString& name);
    void encrypt(const QString& job_title, const QString& counter_label, const std::string& phrase);
    void decrypt(const QString& job_title, const QString& counter_label, const std::string& phrase);

    kx::Engine& engine_;
    kx::Examination& exam_;
    kx::MessageJobs& jobs_;
    ToolFlowState& state_;
    ToolDialogs& dialogs_;
};

// A chooser's path: a name typed as a path of its own (starting with '/', or
// with "~/" for the home folder) is that path; any other name follows the
// folder and a '/' unless the folder already ends in one.
QString chooser_path(const QString& folder, const QString& name);

// Whether an erase number box holds a valid first character: '1'..'9', 'U' or 'u'.
bool valid_erase_number(const QString& typed);

// The typed phrase as the Windows-1252 bytes a message is keyed with; on a
// character with no such byte, warns and gives nothing.
std::optional<std::string> phrase_bytes(const QString& typed, ToolDialogs& dialogs);

// Reports what ended a decryption's session with an error not shown yet.
void report_failure(const kx::SessionOutcome& outcome, ToolDialogs& dialogs);
