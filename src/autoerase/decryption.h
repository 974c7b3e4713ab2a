#pragma once

#include <functional>

namespace kx {

struct Engine;
class JobView;

// `check_password`: compares the message's password block, read at its place
// after the start stamp (or the signature line), with the request's padded
// phrase on all 38 positions; a position that decodes to nothing is not
// compared. True when the phrase passes.
bool check_password(Engine& engine);

// Runs when the phrase turned out wrong, before the job shows anything.
using WrongPhraseStep = std::function<void()>;

// `decrypt_message`: checks the phrase and, when it passes, decodes the body
// into the request's output file and reports the number of characters.
// A wrong phrase sets phrase_ok 'N', runs `on_wrong_phrase` (when given) and
// then shows "ACCESS DENIED!!!!"; nothing is created. The output takes its
// name only when the body is decoded, or with what was decoded when the
// message is cut short (its read error then ends the job). Other errors
// propagate as IoError and leave the file under the output's name as it was.
void decrypt_message(Engine& engine, JobView& view, const WrongPhraseStep& on_wrong_phrase = {});

}  // namespace kx
