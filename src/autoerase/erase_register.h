#pragma once

#include "examination.h"

#include <optional>
#include <string>

namespace kx {

class BandTable;

// The register's place: <data folder>/SYSTEM/y86328v.csh.
std::string register_file_path();

// `Remember`: looks the message of `exam.message_id` up in the register
// (created empty when missing). When found with a readable status, tries_left
// becomes the stored value. Leaves register_index one past the message's
// record, or at the number of whole records when not found.
void remember(Examination& exam, Engine& engine);

// The tries the register holds for a message (its 76-byte identity block),
// read without creating or changing anything; nothing when not registered.
std::optional<char> registered_tries(const std::string& message_id, const BandTable& bands);

// `newnumber`: writes the message's record with a fresh status pattern for
// tries_left, in place when found, else appended.
void newnumber(Examination& exam, Engine& engine);

// `WrongPhrase`: counts one wrong phrase against the message: tells the tries
// left and, after the last one, records the message as erased and then
// deletes the message file (or clears the editor for an on-screen message).
void wrong_phrase(Examination& exam, Engine& engine, InfoView& view, MainWindowHooks& window);

}  // namespace kx
