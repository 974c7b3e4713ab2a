#pragma once

#include <string>
#include <string_view>

namespace kx::rtf {

// Text in a symbol font (\fcharset2), which RTF gives in the font's own
// codes: as ASCII text, as bytes (which the symbol code page reads as
// U+F000 + code) or as \uN of those private-use characters. In the Symbol
// font the codes become the Unicode characters the font shows: Greek
// letters, mathematical signs, arrows, "•". Other symbol fonts (Wingdings,
// Webdings and the like) have no such table; their codes stay in the
// private-use area as other word processors keep them. A space stays a
// space, and characters given otherwise (\u945, \tab) stay as they are.
std::string symbol_font_text(std::string_view utf8, bool symbol_font);

// Whether a symbol font of that face is the Symbol font.
bool is_symbol_face(std::string_view face);

}  // namespace kx::rtf
