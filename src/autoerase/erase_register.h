#pragma once

#include "autoerase/examination_state.h"

#include <optional>
#include <string>

namespace kx {

struct Engine;
class BandTable;
class RegisterFile;

// The register's place: <data folder>/SYSTEM/y86328v.csh.
std::string register_file_path();

// `Remember`: looks the message of `exam.message_id` up in the open
// register. When found with a readable status, tries_left becomes the
// stored value and register_index is the record's index; otherwise
// register_index is the number of whole records, where a new one goes.
void remember(Examination& exam, const BandTable& bands, const RegisterFile& file);

// `newnumber`: writes the message's record with a fresh status pattern for
// tries_left, in place when `remember` found it, else appended.
void newnumber(Examination& exam, Engine& engine, RegisterFile& file);

// The tries the register holds for a message (its 76-byte identity block),
// read without creating or changing anything; nothing when not registered.
std::optional<char> registered_tries(const std::string& message_id, const BandTable& bands);

// What one wrong phrase did to a message.
enum class CountedTry {
    tries_left,      // the count went down; tries are left
    erased_now,      // that was the last try: the message is recorded as erased
    erased_before,   // another run of the program erased the message meanwhile
};

// `WrongPhrase`: counts one wrong phrase against the message as one locked
// transaction on the register. The count is lowered from the value the
// register holds at this moment (another running copy may have lowered it
// since the examination) and is on the disk before this returns. Sets
// tries_left and info_text (the text to show) and says what happened; it
// shows nothing and deletes nothing, so that no verdict can come before the
// count.
CountedTry wrong_phrase(Examination& exam, Engine& engine);

}  // namespace kx
