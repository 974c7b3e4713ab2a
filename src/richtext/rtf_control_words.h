#pragma once

#include <cstdint>
#include <string_view>

namespace kx::rtf {

// What the reader does with a control word.
enum class Word : std::uint8_t {
    // destinations
    font_table,
    colour_table,
    stylesheet,
    footnote,
    skip_group,
    // document settings
    ansi,
    mac,
    pc,
    pca,
    ansi_code_page,
    default_font,
    // font table entries
    font_charset,
    font_code_page,
    // colour table entries
    red,
    green,
    blue,
    // stylesheet entries and paragraphs
    style,
    // footnotes
    endnote,  // \ftnalt: the note is an endnote
    // paragraphs
    par,
    soft_par,  // \sect, \page: a paragraph end when the paragraph has text
    row,
    cell,
    pard,
    align_left,
    align_centre,
    align_right,
    // characters
    plain,
    bold,
    italic,
    underline,
    underline_none,
    strike,
    hidden,
    font,
    font_size,
    colour,
    unicode_skip,
    unicode,
    binary,
    // text
    tab,
    line,
    character,  // a word that stands for one character
};

struct WordInfo {
    Word word;
    char32_t character = 0;  // for Word::character
};

// The word of that name, or nullptr for one the reader ignores.
const WordInfo* find_control_word(std::string_view name);

}  // namespace kx::rtf
