/*
 * Keeps the tables an RTF document gives before its body: fonts, colours and paragraph styles. The
 * reader feeds each table word by word and ends an entry at ';' or at the end of the group the
 * entry began in. The tables then resolve the numbers that text formatting refers to.
 */
#include "richtext/rtf_destinations.h"

#include "richtext/rtf_code_pages.h"

#include <algorithm>

namespace kx::rtf {

void FontTable::begin_entry(int number, std::size_t depth) {
    // An \fN with no ';' before it still stores the entry it ends.
    if (entry_open_) end_entry();
    entry_open_ = true;
    entry_depth_ = depth;
    entry_number_ = number;
    entry_code_page_ = 0;
    entry_name_.clear();
}

void FontTable::set_charset(int charset) {
    // \cpgN wins in either order: a charset sets the code page only while none is set, and
    // code_page_of_charset returns 0 for the default and unknown sets, which leaves the code page
    // unset.
    if (entry_code_page_ == 0) entry_code_page_ = code_page_of_charset(charset);
}

void FontTable::set_code_page(int code_page) {
    if (code_page > 0) entry_code_page_ = code_page;
}

void FontTable::add_to_name(std::string_view utf8) {
    // Text that comes while no entry is open is dropped.
    if (entry_open_) entry_name_ += utf8;
}

void FontTable::end_entry() {
    std::string_view name = entry_name_;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // Only spaces are trimmed, and a font number given twice keeps the later entry.
    fonts_[entry_number_] = {std::string(name), entry_code_page_};
    entry_open_ = false;
    entry_name_.clear();
}

const FontEntry* FontTable::find(int number) const {
    // Any negative number looks up the default font set by \deffN, which is 0 until one is set.
    auto found = fonts_.find(number >= 0 ? number : default_font_);
    return found == fonts_.end() ? nullptr : &found->second;
}

void ColourTable::set_red(int value) {
    // Values out of range are clamped, so \red300 reads as 255.
    red_ = std::clamp(value, 0, 255);
    given_ = true;
}

void ColourTable::set_green(int value) {
    green_ = std::clamp(value, 0, 255);
    given_ = true;
}

void ColourTable::set_blue(int value) {
    blue_ = std::clamp(value, 0, 255);
    given_ = true;
}

void ColourTable::end_entry() {
    // Each ';' adds one entry, so an index counts entries: in "\colortbl;\red255\green0\blue0;",
    // index 0 is the automatic colour and index 1 is red.
    if (given_)
        colours_.push_back(Colour{static_cast<std::uint8_t>(red_), static_cast<std::uint8_t>(green_),
                                  static_cast<std::uint8_t>(blue_)});
    else
        colours_.push_back(std::nullopt);
    red_ = green_ = blue_ = 0;
    given_ = false;
}

std::optional<Colour> ColourTable::find(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= colours_.size()) return std::nullopt;
    return colours_[static_cast<std::size_t>(index)];
}

void StyleSheet::in_entry(std::size_t depth) {
    if (entry_open_) return;
    entry_open_ = true;
    entry_depth_ = depth;
    // An entry without \sN is style 0.
    entry_number_ = 0;
}

void StyleSheet::end_entry(const RawFormat& format, Properties stated, std::optional<Alignment> alignment) {
    if (!entry_open_) return;
    entry_open_ = false;
    styles_[entry_number_] = {stated, format, alignment};
}

Alignment StyleSheet::find_alignment(int number) const {
    auto found = styles_.find(number);
    if (found == styles_.end()) return Alignment::left;
    return found->second.alignment.value_or(Alignment::left);
}

Properties StyleSheet::stated(int number) const {
    auto found = styles_.find(number);
    return found == styles_.end() ? 0 : found->second.stated;
}

RawFormat StyleSheet::find_effective(int number, const RawFormat& format, Properties direct) const {
    auto found = styles_.find(number);
    if (found == styles_.end()) return format;
    const Style& style = found->second;
    // Direct formatting wins over the style: if a style states bold and size and the text sets
    // size directly, only bold comes from the style.
    auto from_style = static_cast<Properties>(style.stated & ~direct);
    if (from_style == 0) return format;
    RawFormat out = format;
    if (has(from_style, Property::font)) out.font = style.format.font;
    if (has(from_style, Property::size)) out.half_points = style.format.half_points;
    if (has(from_style, Property::colour)) out.colour = style.format.colour;
    if (has(from_style, Property::bold)) out.bold = style.format.bold;
    if (has(from_style, Property::italic)) out.italic = style.format.italic;
    if (has(from_style, Property::underline)) out.underline = style.format.underline;
    if (has(from_style, Property::strike_out)) out.strike_out = style.format.strike_out;
    return out;
}

}  // namespace kx::rtf
