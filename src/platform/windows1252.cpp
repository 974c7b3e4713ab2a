#include "windows1252.h"

#include <array>
#include <cstdint>

namespace kx {
namespace {

// Code points of the bytes 0x80..0x9F; 0 marks a byte with no character.
constexpr std::array<char32_t, 32> high_controls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one UTF-8 sequence at `pos`; false when malformed.
bool next_code_point(const std::string& text, std::size_t& pos, char32_t& cp) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::uint8_t lead = byte(pos);
    std::size_t length;
    if (lead < 0x80) {
        cp = lead;
        length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        cp = lead & 0x1F;
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        cp = lead & 0x0F;
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        cp = lead & 0x07;
        length = 4;
    } else {
        return false;
    }
    if (pos + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    pos += length;
    return true;
}

std::optional<char> byte_for(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < high_controls.size(); ++i)
        if (high_controls[i] != 0 && high_controls[i] == cp) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool is_valid_utf8(const std::string& text) {
    char32_t cp;
    for (std::size_t pos = 0; pos < text.size();)
        if (!next_code_point(text, pos, cp)) return false;
    return true;
}

std::optional<std::string> to_windows1252(const std::string& text) {
    if (!is_valid_utf8(text)) return text;
    std::string out;
    char32_t cp;
    for (std::size_t pos = 0; pos < text.size();) {
        next_code_point(text, pos, cp);
        auto byte = byte_for(cp);
        if (!byte) return std::nullopt;
        out += *byte;
    }
    return out;
}

std::string from_windows1252(const std::string& bytes) {
    std::string out;
    for (char ch : bytes) {
        auto byte = static_cast<std::uint8_t>(ch);
        char32_t cp = byte;
        if (byte >= 0x80 && byte <= 0x9F) cp = high_controls[byte - 0x80] != 0 ? high_controls[byte - 0x80] : 0xFFFD;
        append_utf8(out, cp);
    }
    return out;
}

}  // namespace kx
