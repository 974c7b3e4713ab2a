#pragma once

#include "richtext/rich_document.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kx::rtf {

// The groups whose text is not document text but a table the body refers
// to by number.
enum class Destination : std::uint8_t { body, font_table, colour_table };

struct FontEntry {
    std::string face;
    int code_page = 0;  // 0: the document's
};

// The font table (\fonttbl): entries begun by \fN, with \fcharsetN or \cpgN
// and a name ending at ';' or at the end of the group the entry began in.
class FontTable {
public:
    // \fN in the table: ends the entry being read and begins the next, in a
    // group `depth` deep.
    void begin_entry(int number, std::size_t depth);
    void set_charset(int charset);
    void set_code_page(int code_page);
    void add_to_name(std::string_view utf8);
    // At ';'.
    void end_entry();
    // At the closing brace of a group `depth` deep.
    void end_group(std::size_t depth);
    // At \fonttbl: no entry is being read.
    void start() { entry_open_ = false; }

    // The code page the name being read is in; 0 for the document's.
    int entry_code_page() const { return entry_code_page_; }

    // \deffN: the font of text that names none.
    void set_default_font(int number) { default_font_ = number; }
    // The entry of font `number`, the default font's for -1; nullptr when
    // the table has none.
    const FontEntry* find(int number) const;

private:
    std::unordered_map<int, FontEntry> fonts_;
    int default_font_ = 0;

    bool entry_open_ = false;
    std::size_t entry_depth_ = 0;
    int entry_number_ = 0;
    int entry_code_page_ = 0;
    std::string entry_name_;
};

// The colour table (\colortbl): entries of \redN \greenN \blueN ending at
// ';', an empty entry being the automatic colour.
class ColourTable {
public:
    // At \colortbl.
    void start() { colours_.clear(); }
    void set_red(int value);
    void set_green(int value);
    void set_blue(int value);
    // At ';'.
    void end_entry();

    // Colour `index`; nothing for the automatic colour and for an index the
    // table does not have.
    std::optional<Colour> find(int index) const;

private:
    std::vector<std::optional<Colour>> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool given_ = false;
};

}  // namespace kx::rtf
