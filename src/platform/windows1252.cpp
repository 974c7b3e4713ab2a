/*
 * Maps Windows-1252 bytes to Unicode code points and back, and on that converts whole strings in
 * both directions. A byte outside 0x80..0x9F stands for the code point of the same value. Only the
 * 32 bytes of that range go through high_controls, which is indexed in one direction and searched
 * in the other.
 */
#include "platform/windows1252.h"

#include "platform/utf8.h"

#include <array>
#include <cstdint>

namespace kx {
namespace {

// Code points of the bytes 0x80..0x9F; 0 marks a byte with no character.
constexpr std::array<char32_t, 32> high_controls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::optional<unsigned char> windows1252_byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    // A linear search: a match at position i gives the byte 0x80 + i, and entries marked 0 never
    // match.
    for (std::size_t i = 0; i < high_controls.size(); ++i)
        if (high_controls[i] != 0 && high_controls[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

char32_t windows1252_char(unsigned char byte) {
    if (byte < 0x80 || byte > 0x9F) return byte;
    return high_controls[byte - 0x80] != 0 ? high_controls[byte - 0x80] : 0xFFFD;
}

bool is_valid_utf8(const std::string& text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (!decode_utf8(text, pos)) return false;
    return true;
}

std::optional<std::string> to_windows1252(const std::string& text) {
    // Text that fails the check is returned unchanged, as bytes already in Windows-1252; it is not
    // refused.
    if (!is_valid_utf8(text)) return text;
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        // The dereference cannot fail, because the whole text was just checked as valid.
        auto byte = windows1252_byte(*decode_utf8(text, pos));
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string from_windows1252(const std::string& bytes) {
    std::string out;
    for (char ch : bytes) append_utf8(out, windows1252_char(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace kx
