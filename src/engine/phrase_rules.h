#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What a password or pass phrase may be, for every front end alike.
namespace kx::phrase {

inline constexpr std::size_t shortest = 7;
inline constexpr std::size_t longest = 40;

inline const std::string too_short_text = "You entered less than 7 characters";
inline const std::string too_long_text = "The password or phrase may hold at most 40 characters.";

// Whether a typed phrase of `characters` characters is too short to use.
inline bool too_short(std::size_t characters) { return characters < shortest; }

// Whether every byte is a printable ASCII character (32..126). An e-mail
// message can carry only such a phrase: the doubled codes of other bytes may
// have no pattern in its bands.
bool printable_ascii(std::string_view phrase);

// The typed phrase (UTF-8) as the Windows-1252 bytes a message is keyed
// with; nothing when a character has no such byte.
std::optional<std::string> keyed_bytes(const std::string& typed);

}  // namespace kx::phrase
