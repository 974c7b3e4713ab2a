#pragma once

#include "platform/byte_file.h"

namespace kx {

// Moves `reader` (at the start of a message file) to the first body pattern
// and tells whether the message sits inside a rich-text document, whose body
// lines then carry 5 more bytes after their line break.
//
// E-mail messages: reads up to the first 26 characters of the start stamp,
// noting on the way whether the four bytes "{\rt" stood together, then
// passes over the rest of the stamp line and the three header lines.
// Maximum messages: passes over the four header lines.
// Throws IoError 100 when the file ends first.
bool seek_first_body_pattern(ByteReader& reader, bool email_format);

// The bytes that follow a full body line: CR LF, and 5 more in a rich-text document.
inline std::uint64_t body_line_break_bytes(bool rich_text) { return rich_text ? 7 : 2; }

}  // namespace kx
