#pragma once

#include "autoerase/examination_state.h"

#include <string>

namespace kx {

struct Engine;

// How an examination uses the register of erased messages.
enum class RegisterUse {
    record,     // registers a limited message, or writes its record afresh
    look_only,  // reads the register and changes nothing
};

// `GETINFO`: recognises the message at `message_path` (read through the
// request's input, see open_input), checks its identity block, consults the
// register of erased messages and puts the verdict into info_text. info_ok
// 'N' means the message must not be decrypted; tries_left 'E' then means it
// was erased earlier on this machine, and the caller disposes of it. The
// register is read and written in one locked transaction. Shows nothing and
// deletes nothing. File errors propagate as IoError.
void get_info(Examination& exam, Engine& engine, const std::string& message_path,
              RegisterUse use = RegisterUse::record);

// `findout`: checks `message_id` (read from the file for a maximum message)
// and sets tries_left and erase_number, or refuses the message as tampered.
void findout(Examination& exam, Engine& engine);

// `messagetype`: puts the verdict for tries_left into info_text.
void messagetype(Examination& exam);

}  // namespace kx
