#pragma once

#include "autoerase/examination_state.h"

#include <functional>
#include <string>

namespace kx {

struct Engine;
class JobView;

// Where the message being decrypted lives: in a file of the user's, or in
// the editor (saved to a scratch file for the session).
enum class MessageHome { file, screen };

// What one decryption is asked to do.
struct DecryptionRequest {
    std::string message_path;
    std::string output_path;
    std::string output_name;
    std::string phrase;  // Windows-1252 bytes; the session wipes its copies
    MessageHome home = MessageHome::file;
};

// What the session needs of the program that runs it: its dialogs, or the
// terminal. The texts are the program's own; the front end only shows them.
class SessionFrontEnd {
public:
    virtual ~SessionFrontEnd() = default;
    // Shows the examination's verdict. For an accepted message the answer
    // decides: true lets the decryption go ahead. For a refused one the
    // answer is ignored.
    virtual bool show_verdict(const std::string& text, bool accepted) = 0;
    // Runs `job` in the job dialog once it is on the screen. With
    // `refused_before` the examination's header check refused the message
    // already, and the dialog shows so from the start. False when the job
    // ended with an error that the front end has reported.
    virtual bool run_job(const std::function<void(JobView&)>& job, bool refused_before) = 0;
    // Shows what a counted wrong phrase left: the tries, or the erasure.
    virtual void show_count(const std::string& text) = 0;
    // Clears the editor, which holds an erased message (screen home only).
    virtual void clear_editor() {}
};

enum class SessionEnd {
    decrypted,     // the plaintext is in the output file
    refused,       // the message or the job was refused; nothing decrypted
    cancelled,     // the user stopped at the verdict
    wrong_phrase,  // the phrase was wrong; the try is counted when limited
    erased,        // the message is erased and remembered
    failed,        // an input/output error ended the session
};

struct SessionOutcome {
    SessionEnd end;
    // refused: the verdict (empty when the job's own checks refused it and
    // said why); wrong_phrase, erased: the count's text; failed: the error's
    // text when the front end has not reported it yet, else empty.
    std::string text;
};

// One decryption from its first read to its last effect: opens the message
// once (everything after reads that same file), examines it and records it
// in the register, lets the front end show the verdict, runs the decryption
// job and counts a wrong phrase, erasing and remembering the message after
// the last try. Every register change is a locked transaction that is on
// the disk before any verdict is shown and before the message is deleted.
// A message in a file is deleted by the session; one on the screen is
// cleared by the front end. `exam` keeps what the examination found.
SessionOutcome run_message_session(Engine& engine, Examination& exam, DecryptionRequest request,
                                   SessionFrontEnd& front);

// The examination of the message at `path` alone, through one opened file,
// changing nothing in the register. IoError when the file cannot be read.
void preview_message(Engine& engine, Examination& exam, const std::string& path);

}  // namespace kx
