#pragma once

#include <optional>
#include <string>

namespace kx {

// Text in UTF-8 as Windows-1252 bytes, the code page messages and phrases
// are made of. Text that is not valid UTF-8 is taken as Windows-1252
// already. Returns nothing when a character has no Windows-1252 byte.
std::optional<std::string> to_windows1252(const std::string& text);

// What a phrase with such a character is refused with.
inline const std::string no_windows1252_byte_text =
    "The password or phrase holds a character that Windows-1252 has no place for.";

// Windows-1252 bytes as UTF-8 text; bytes that Windows-1252 leaves
// unassigned become U+FFFD.
std::string from_windows1252(const std::string& bytes);

// The Windows-1252 byte of a character, if it has one.
std::optional<unsigned char> windows1252_byte(char32_t cp);

// The character of a Windows-1252 byte; U+FFFD for the five unassigned ones.
char32_t windows1252_char(unsigned char byte);

// Whether `text` is well-formed UTF-8.
bool is_valid_utf8(const std::string& text);

}  // namespace kx
