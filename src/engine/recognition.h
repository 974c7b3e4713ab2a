#pragma once

#include <string>

namespace kx {

struct Engine;

inline const std::string not_a_message_text = "This is not an KX-TRUX version 2.0 encrypted file or message.";

// Sets the variant parameters and band table of a variant.
void use_email_variant(Engine& engine);
void use_maximum_variant(Engine& engine);

// `id_check`: recognises the message of the request's input (see open_input). An e-mail
// message (start stamp found anywhere) sets email_format 'Y' and keeps a copy
// of its identity block; otherwise the file must begin with the signature
// block of a maximum message, else access_denied becomes 'Y' and
// recognised_flag 'N'. Throws IoError when the file cannot be read.
void id_check(Engine& engine);

}  // namespace kx
