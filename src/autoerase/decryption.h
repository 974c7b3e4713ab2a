#pragma once

namespace kx {

struct Engine;
class JobView;

// `check_password`: compares the message's password block, read at its place
// after the start stamp (or the signature line), with the request's padded
// phrase on all 38 positions; a position that decodes to nothing is not
// compared. On a mismatch phrase_ok becomes 'N' and the view shows
// "ACCESS DENIED!!!!".
void check_password(Engine& engine, JobView& view);

// `decrypt_message`: checks the phrase and, when it passes, decodes the body
// into the request's output file and reports the number of characters.
// Nothing is created when the phrase fails. The output takes its name only
// when the body is decoded, or with what was decoded when the message is cut
// short (its read error then ends the job). Other errors propagate as
// IoError and leave the file under the output's name as it was.
void decrypt_message(Engine& engine, JobView& view);

}  // namespace kx
