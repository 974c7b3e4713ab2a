#include "richtext/rtf_destinations.h"

#include "richtext/rtf_code_pages.h"

#include <algorithm>

namespace kx::rtf {

void FontTable::begin_entry(int number, std::size_t depth) {
    if (entry_open_) end_entry();
    entry_open_ = true;
    entry_depth_ = depth;
    entry_number_ = number;
    entry_code_page_ = 0;
    entry_name_.clear();
}

void FontTable::set_charset(int charset) {
    if (entry_code_page_ == 0) entry_code_page_ = code_page_of_charset(charset);
}

void FontTable::set_code_page(int code_page) {
    if (code_page > 0) entry_code_page_ = code_page;
}

void FontTable::add_to_name(std::string_view utf8) {
    if (entry_open_) entry_name_ += utf8;
}

void FontTable::end_entry() {
    std::string_view name = entry_name_;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    fonts_[entry_number_] = {std::string(name), entry_code_page_};
    entry_open_ = false;
    entry_name_.clear();
}

void FontTable::end_group(std::size_t depth) {
    // An entry ends with the group it began in, if no ';' ended it before.
    if (entry_open_ && depth == entry_depth_) end_entry();
}

const FontEntry* FontTable::find(int number) const {
    auto found = fonts_.find(number >= 0 ? number : default_font_);
    return found == fonts_.end() ? nullptr : &found->second;
}

void ColourTable::set_red(int value) {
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

}  // namespace kx::rtf
