/*
 * Carries out the Tools menu commands that encrypt, decrypt, analyze or erase a file, all through
 * the shared ToolFlowState and the ToolDialogs front end. Each command shows file choosers through
 * pick, which turns the typed name into a full path. The flag chooser_ok is read after each
 * chooser and then set back to 'N'. The three cipher commands store their letter in command_letter
 * and run TypeEncrypt. TypeEncrypt checks the phrase and the erase number, then hands the phrase's
 * Windows-1252 bytes to encrypt or decrypt. Encryption fills engine_.request and runs a job;
 * decryption runs a message session that also takes exam_.
 */
#include "tools/tool_flows.h"

#include "tools/dialog_session.h"

#include "engine/engine.h"
#include "engine/job_driver.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/qt/secret_text.h"
#include "platform/secure_erase.h"
#include "platform/windows1252.h"
#include "platform/wipe.h"

#include <QDir>

// Only the first character is looked at, so "3" and "Unlimited" both pass while "" and "0" fail;
// encrypt later reads that same first character as the erase character.
bool valid_erase_number(const QString& typed) {
    if (typed.isEmpty()) return false;
    QChar first = typed.at(0);
    return (first >= QLatin1Char('1') && first <= QLatin1Char('9')) || first == QLatin1Char('U') ||
           first == QLatin1Char('u');
}

// The typed text is copied into a std::string and converted, and the copy is wiped at once, so
// only the returned bytes keep the phrase; on failure the caller gets std::nullopt after the
// warning.
std::optional<std::string> phrase_bytes(const QString& typed, ToolDialogs& dialogs) {
    std::string text = typed.toStdString();
    auto bytes = kx::phrase::keyed_bytes(text);
    kx::wipe(text);
    if (!bytes) dialogs.warning(QString::fromStdString(kx::no_windows1252_byte_text));
    return bytes;
}

// Only a failed ending that carries text raises an error box; a failure with empty text, and every
// other ending, stays silent.
void report_failure(const kx::SessionOutcome& outcome, ToolDialogs& dialogs) {
    if (outcome.end == kx::SessionEnd::failed && !outcome.text.empty())
        dialogs.error(QString::fromStdString(outcome.text));
}

// Examples: "/tmp/a.txt" comes back unchanged; "~/a.txt" becomes the home folder joined with
// "a.txt"; "a.txt" with folder "/data" is joined through kx::join_path.
QString chooser_path(const QString& folder, const QString& name) {
    if (name.startsWith(QLatin1Char('/'))) return name;
    const bool from_home = name.startsWith(QLatin1String("~/"));
    const QString base = from_home ? QDir::homePath() : folder;
    const QString rest = from_home ? name.mid(2) : name;
    return QString::fromStdString(kx::join_path(base.toStdString(), rest.toStdString()));
}

// The name box text is written back through name even when the chooser is cancelled, and the path
// is built against the process's current folder, not a folder kept in state_.
QString ToolFlows::pick(const QString& title, const QString& action_caption, QString& name) {
    name = dialogs_.choose_file(state_, title, action_caption);
    return chooser_path(QDir::currentPath(), name);
}

// The letter must be stored before the call, because TypeEncrypt reads the mode from
// command_letter and not from its arguments.
void ToolFlows::EmailEncypt400000patterns1Click() {
    state_.command_letter = 'E';
    TypeEncrypt(QStringLiteral("Password E-mail encrypt"), QStringLiteral("E-Mail Encrypt a file 400,000 patterns"),
                QStringLiteral("E-mail encrypt information 400,000 patterns"), QStringLiteral("Encrypting character"));
}

void ToolFlows::MaximumEncypt47million1Click() {
    state_.command_letter = 'M';
    TypeEncrypt(QStringLiteral("Password Maxmium encrypt"),
                QStringLiteral("Maxmium encrypt a file 4.7 million patterns"),
                QStringLiteral("Maxmium encrypt information 4.7 million patterns"),
                QStringLiteral("Encrypting character"));
}

// 'D' makes TypeEncrypt offer the "&Decrypt it" caption, skip the erase number check and call
// decrypt.
void ToolFlows::Decrypt1Click() {
    state_.command_letter = 'D';
    TypeEncrypt(QStringLiteral("Password Decrypt a file"), QStringLiteral("Decrypt a file"),
                QStringLiteral("Decrypt a file information"), QStringLiteral("Decrypting Character"));
}

void ToolFlows::TypeEncrypt(const QString& password_title, const QString& chooser_title, const QString& job_title,
                            const QString& counter_label) {
    const char letter = state_.command_letter;
    const bool decrypting = letter == 'D';
    // go_ahead starts at 'N', so a flow that stops early never reads a 'Y' left over from an
    // earlier command.
    state_.go_ahead = 'N';
    state_.hide_toggle = 'Y';

    // The input chooser gets an action caption only when decrypting; for encryption an empty
    // QString is passed.
    state_.picked_input_path =
        pick(chooser_title, decrypting ? QStringLiteral("&Decrypt it") : QString(), state_.picked_input_name);
    // Resetting chooser_ok after each accepted chooser means the next check sees 'Y' only if that
    // chooser sets it again.
    if (state_.chooser_ok != 'Y') return;
    state_.chooser_ok = 'N';

    state_.picked_output_path = pick(QStringLiteral("Save AS"), QStringLiteral("&Save it"), state_.picked_output_name);
    if (state_.chooser_ok != 'Y') return;
    state_.chooser_ok = 'N';

    // The answers are read back from state_ below: go_ahead, typed_password and
    // typed_erase_number.
    dialogs_.ask_password(state_, password_title, state_.picked_output_name, decrypting);
    // Nothing after this command reads the typed phrase.
    kx::TypedTextWiped typed(state_.typed_password);

    // The length check runs for any answer other than 'N', so an answer that is neither 'Y' nor
    // 'N' can still warn about a short phrase before the flow stops at the 'Y' check.
    if (state_.go_ahead != 'N' && kx::phrase::too_short(state_.typed_password.size())) {
        dialogs_.warning(tool_text::short_password);
        return;
    }
    // Decryption takes no erase number; for encryption this check is what lets encrypt read
    // typed_erase_number.at(0) on a box that is not empty.
    if (!decrypting && state_.go_ahead == 'Y' && !valid_erase_number(state_.typed_erase_number)) {
        dialogs_.warning(tool_text::bad_erase_number);
        return;
    }
    if (state_.go_ahead != 'Y') return;
    // The message is keyed with the phrase's Windows-1252 bytes.
    auto phrase = phrase_bytes(state_.typed_password, dialogs_);
    // A phrase with a character outside Windows-1252 has already been warned about in
    // phrase_bytes.
    if (!phrase) return;
    kx::WipedAtEnd keyed(*phrase);

    if (decrypting)
        decrypt(job_title, counter_label, *phrase);
    else
        encrypt(job_title, counter_label, *phrase);
}

void ToolFlows::encrypt(const QString& job_title, const QString& counter_label, const std::string& phrase) {
    // The engine reads its whole job from request, so every field the job uses is set here before
    // run_job; mode is 'E' or 'M'.
    engine_.request.mode = state_.command_letter;
    engine_.request.input_path = state_.picked_input_path.toStdString();
    engine_.request.output_path = state_.picked_output_path.toStdString();
    engine_.request.phrase = phrase;
    // The phrase copied into request gets its own WipedAtEnd, held for the rest of this call.
    kx::WipedAtEnd used(engine_.request.phrase);
    engine_.request.erase_char = state_.typed_erase_number.at(0).toLatin1();
    engine_.request.output_name = state_.picked_output_name.toStdString();
    try {
        // Exceptions from the job are caught and shown in an error box, so they do not leave the
        // menu handler.
        dialogs_.run_job({job_title, counter_label, {}, {}}, [&](kx::JobView& view) { kx::run_job(engine_, view); });
    } catch (const std::exception& error) {
        dialogs_.error(QString::fromStdString(error.what()));
    }
}

void ToolFlows::decrypt(const QString& job_title, const QString& counter_label, const std::string& phrase) {
    // The session reaches the user only through front, built from the same job title and counter
    // label that encrypt passes to run_job.
    DialogSession front(dialogs_, state_, {job_title, counter_label, {}, {}}, kx::MessageHome::file);
    try {
        // Unlike encrypt, the paths and phrase go to the session directly instead of through
        // engine_.request.
        auto outcome = kx::run_message_session(engine_, exam_,
                                               {state_.picked_input_path.toStdString(),
                                                state_.picked_output_path.toStdString(),
                                                state_.picked_output_name.toStdString(), phrase,
                                                kx::MessageHome::file},
                                               front);
        // Reached only when the session returns; a thrown error is reported by the catch below
        // instead.
        report_failure(outcome, dialogs_);
    } catch (const std::exception& error) {
        dialogs_.error(QString::fromStdString(error.what()));
    }
}

void ToolFlows::analizeClick() {
    // Analysis needs a single chooser and no phrase; the mode letter is stored in both state_ and
    // the request.
    state_.picked_input_path = pick(QStringLiteral("Analyze a file"), QStringLiteral("&Analize it"), state_.picked_input_name);
    if (state_.chooser_ok != 'Y') return;
    state_.chooser_ok = 'N';
    state_.command_letter = 'A';
    engine_.request.mode = 'A';
    engine_.request.input_path = state_.picked_input_path.toStdString();
    // Unlike encrypt, this job is also given jobs_.
    dialogs_.run_job({QStringLiteral("Analize a file information"), QStringLiteral("Analizing Character"), {}, {}},
                     [&](kx::JobView& view) { kx::run_job(engine_, view, &jobs_); });
}

void ToolFlows::Erase1Click() {
    state_.picked_input_path = pick(QStringLiteral("Erase a file"), QStringLiteral("&Erase it"), state_.picked_input_name);
    // The confirmation is asked only after an accepted chooser; answering no skips the erase.
    if (state_.chooser_ok == 'Y' && dialogs_.ask_yes_no(tool_text::erase_question)) {
        try {
            kx::secure_erase(state_.picked_input_path.toStdString());
            dialogs_.information(state_.picked_input_name + tool_text::erased);
        } catch (const std::exception& error) {
            dialogs_.error(QString::fromStdString(error.what()));
        }
    }
    // chooser_ok is reset on every path, including a cancelled chooser and a declined
    // confirmation.
    state_.chooser_ok = 'N';
}
