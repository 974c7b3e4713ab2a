#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

// Reads the code point at `pos` of UTF-8 text and moves past it. Returns
// nothing, leaving `pos` where it was, when no well-formed sequence starts
// there (overlong forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& pos);

// Appends `cp` to `out` in UTF-8; a surrogate or a value past U+10FFFF is
// written as U+FFFD.
void append_utf8(std::string& out, char32_t cp);

}  // namespace kx
