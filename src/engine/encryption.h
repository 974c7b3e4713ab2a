#pragma once

#include <string>

namespace kx {

struct Engine;

// Extends a phrase shorter than 39 characters by the pad string; returns the
// phrase's length as typed.
std::size_t pad_phrase(std::string& phrase);

// `prepare_message` for 'E' and 'M': creates the output, opens the input and
// writes everything before the body: the start stamp ('E') or the signature
// block ('M'), the password block and the identity block. `phrase` is padded
// in place.
void prepare_encryption(Engine& engine, char mode, std::string& phrase);

// `prepare_message` for 'D': recognises the message at the request's input
// path (access_denied 'Y' when it is refused) and pads `phrase` in place.
void prepare_decryption(Engine& engine, std::string& phrase);

// `write_body`: encodes every input byte keyed with the phrase, then the line
// break after the body and, for 'E', the end stamp; closes both files.
// Reports progress after every byte.
class JobView;
void write_body(Engine& engine, JobView& view, char mode, const std::string& phrase);

}  // namespace kx
