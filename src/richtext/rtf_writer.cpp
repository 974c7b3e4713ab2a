/*
 * Turns a RichDocument into an RTF string with two passes over the same runs. The first pass
 * numbers each face and colour when a non-empty run first uses it. The second writes the font and
 * colour tables from those numbers, then the paragraphs. A WrittenFormat kept across all
 * paragraphs records what has been written, so toggle() and the checks in write_rtf emit only
 * changes. append_text() escapes both run text and face names.
 */
#include "richtext/rtf_writer.h"

#include "platform/windows1252.h"
#include "richtext/rtf_code_pages.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

namespace kx {
namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void append_number(std::string& out, long value) { out += std::to_string(value); }

void append_hex_byte(std::string& out, unsigned char byte) {
    out += "\\'";
    // High nibble first, then low: byte 0xE9 becomes \'e9.
    out += hex_digits[byte >> 4];
    out += hex_digits[byte & 0x0F];
}

// One UTF-16 code unit as \uN, signed as RTF wants it, and its fallback.
void append_unicode_unit(std::string& out, char16_t unit, char32_t cp) {
    out += "\\u";
    append_number(out, static_cast<std::int16_t>(unit));
    if (auto byte = windows1252_byte(cp); byte && *byte >= 0x80)
        append_hex_byte(out, *byte);
    else
        out += '?';
}

// Appends `text` escaped for RTF; in a font name ';' would end the entry.
void append_text(std::string& out, std::string_view text, bool font_name) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Printable ASCII without syntax characters goes out as it is.
        std::size_t start = pos;
        while (pos < text.size()) {
            char c = text[pos];
            // Bytes above 0x7E stop the run whether char is signed, where they read as negative,
            // or unsigned.
            if (c < 0x20 || c > 0x7E || c == '\\' || c == '{' || c == '}' || (font_name && c == ';')) break;
            ++pos;
        }
        out.append(text, start, pos - start);
        if (pos >= text.size()) break;
        char c = text[pos];
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
            ++pos;
            continue;
        }
        // Reached only in font names, since elsewhere ';' stays in the plain run. It is written as
        // \'3b so it does not end the table entry.
        if (c == ';') {
            append_hex_byte(out, ';');
            ++pos;
            continue;
        }
        // What is left, control bytes and non-ASCII, is decoded as one code point from pos. A
        // result of 0 writes nothing.
        char32_t cp = rtf::next_code_point(text, pos);
        if (cp == 0) continue;
        if (cp == '\t' && !font_name) {
            out += "\\tab ";
        } else if (cp == '\n' && !font_name) {
            out += "\\line ";
        } else if (cp == 0x00AD && !font_name) {
            out += "\\-";
        } else if (cp < 0x10000) {
            append_unicode_unit(out, static_cast<char16_t>(cp), cp);
        } else {
            char32_t v = cp - 0x10000;
            append_unicode_unit(out, static_cast<char16_t>(0xD800 + (v >> 10)), cp);
            append_unicode_unit(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)), cp);
        }
    }
}

// The formatting a run is written with, as table indexes.
struct WrittenFormat {
    // -1 matches no table index or size, so the first run always writes \f and \fs.
    int font = -1;  // -1: not written yet
    int half_points = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    // 0 is the colour table's automatic entry, used by runs without a colour.
    int colour = 0;
};

// Adds the word, or its 0 form, when a style changes.
void toggle(std::string& out, bool& current, bool wanted, const char* word, bool& delimit) {
    if (current == wanted) return;
    out += word;
    if (!wanted) out += '0';
    current = wanted;
    delimit = true;
}

// Colours in a map need an order.
struct ColourLess {
    bool operator()(const Colour& a, const Colour& b) const {
        return std::tie(a.red, a.green, a.blue) < std::tie(b.red, b.green, b.blue);
    }
};

}  // namespace

std::string write_rtf(const RichDocument& document) {
    // Faces and colours numbered in the order they are first used.
    std::vector<std::string> faces;
    std::unordered_map<std::string, int> face_numbers;
    std::vector<Colour> colours;
    std::map<Colour, int, ColourLess> colour_numbers;
    std::size_t text_size = 0;
    for (const Paragraph& paragraph : document.paragraphs)
        for (const TextRun& run : paragraph.runs) {
            if (run.text.empty()) continue;
            text_size += run.text.size();
            // try_emplace adds only a face not seen before, giving it the next number. \deff0
            // makes the first face used the default.
            if (face_numbers.try_emplace(run.format.face, static_cast<int>(faces.size())).second)
                faces.push_back(run.format.face);
            if (run.format.colour &&
                colour_numbers.try_emplace(*run.format.colour, static_cast<int>(colours.size()) + 1).second)
                colours.push_back(*run.format.colour);
        }

    std::string out;
    // Room for the text, an eighth more for escapes, and about 16 bytes of control words per
    // paragraph.
    out.reserve(256 + text_size + text_size / 8 + document.paragraphs.size() * 16);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (std::size_t i = 0; i < faces.size(); ++i) {
        out += "{\\f";
        append_number(out, static_cast<long>(i));
        out += "\\fnil\\fcharset0 ";
        append_text(out, faces[i], true);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (const Colour& colour : colours) {
        out += "\\red";
        append_number(out, colour.red);
        out += "\\green";
        append_number(out, colour.green);
        out += "\\blue";
        append_number(out, colour.blue);
        out += ';';
    }
    out += "}\r\n";

    // Not reset per paragraph, since \pard resets only paragraph properties. Character formatting
    // carries over and is not repeated.
    WrittenFormat current;
    for (const Paragraph& paragraph : document.paragraphs) {
        switch (paragraph.alignment) {
            case Alignment::left: out += "\\pard\\ql"; break;
            case Alignment::centre: out += "\\pard\\qc"; break;
            case Alignment::right: out += "\\pard\\qr"; break;
        }
        // Whether a control word was just written, so text needs a space
        // before it to end the word.
        bool delimit = true;
        for (const TextRun& run : paragraph.runs) {
            if (run.text.empty()) continue;
            const CharFormat& f = run.format;
            // Both passes skip the same empty runs, so every face here was numbered in the first
            // pass.
            int font = face_numbers[f.face];
            if (font != current.font) {
                out += "\\f";
                append_number(out, font);
                current.font = font;
                delimit = true;
            }
            if (f.half_points != current.half_points) {
                out += "\\fs";
                append_number(out, f.half_points);
                current.half_points = f.half_points;
                delimit = true;
            }
            toggle(out, current.bold, f.bold, "\\b", delimit);
            toggle(out, current.italic, f.italic, "\\i", delimit);
            toggle(out, current.underline, f.underline, "\\ul", delimit);
            toggle(out, current.strike_out, f.strike_out, "\\strike", delimit);
            int colour = f.colour ? colour_numbers[*f.colour] : 0;
            if (colour != current.colour) {
                out += "\\cf";
                append_number(out, colour);
                current.colour = colour;
                delimit = true;
            }
            // \b followed by "Hi" must be "\b Hi", since "\bHi" would read as one control word.
            // With no change, the text follows the previous run directly.
            if (delimit) out += ' ';
            delimit = false;
            append_text(out, run.text, false);
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

}  // namespace kx
