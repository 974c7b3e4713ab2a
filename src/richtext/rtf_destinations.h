#pragma once

#include "richtext/rich_document.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kx::rtf {

// Where the text of a group goes: the body, a table the body refers to by
// number, or a footnote or endnote, whose text stays out of the document.
enum class Destination : std::uint8_t { body, font_table, colour_table, stylesheet, note };

// Character formatting as RTF states it: indexes into the font and colour
// tables, resolved when a run is finished.
struct RawFormat {
    int font = -1;  // -1: the document's default font (\deff)
    int half_points = 24;
    int colour = -1;  // -1: none given, the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    friend bool operator==(const RawFormat&, const RawFormat&) = default;
};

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
    // At the closing brace of a group `depth` deep: an entry ends with the
    // group it began in, if no ';' ended it before.
    void end_group(std::size_t depth) {
        if (entry_open_ && depth == entry_depth_) end_entry();
    }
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

// The character formats RawFormat holds, as bits: which of them words
// set directly in the text, and which a style states.
enum class Property : std::uint8_t {
    font = 1 << 0,
    size = 1 << 1,
    colour = 1 << 2,
    bold = 1 << 3,
    italic = 1 << 4,
    underline = 1 << 5,
    strike_out = 1 << 6,
};
using Properties = std::uint8_t;
constexpr bool has(Properties set, Property property) { return (set & static_cast<Properties>(property)) != 0; }

// The stylesheet (\stylesheet): paragraph styles, each an entry that \sN
// numbers (style 0 when it does not) and whose formatting words give the
// alignment and character formats of the paragraphs of that style. The
// words are read into the entry's group as anywhere else; the entry keeps
// what they state, at ';' or at the end of the group the entry began in.
// Character and table styles come as \* groups and are skipped.
class StyleSheet {
public:
    // At \stylesheet: no entry is being read.
    void start() { entry_open_ = false; }
    // \sN or text of an entry, in a group `depth` deep: opens the entry if
    // none is.
    void in_entry(std::size_t depth);
    // \sN in the stylesheet.
    void set_number(int number) { entry_number_ = number; }
    // At ';', and at the end of the group the entry began in: the entry
    // states the character formats of `format` its words set (`stated`) and
    // the alignment, if one was given.
    void end_entry(const RawFormat& format, Properties stated, std::optional<Alignment> alignment);
    bool entry_ends_with_group(std::size_t depth) const { return entry_open_ && depth == entry_depth_; }

    // The alignment of style `number`'s paragraphs; left when it has none.
    Alignment alignment(int number) const { return styles_.empty() ? Alignment::left : find_alignment(number); }
    // The character formats of text in a paragraph of style `number`: those
    // set directly (`direct`) in `format`, the style's for the others it
    // states, `format`'s defaults for the rest.
    RawFormat effective(int number, const RawFormat& format, Properties direct) const {
        return styles_.empty() ? format : find_effective(number, format, direct);
    }
    // What style `number` states of the character formats.
    Properties stated(int number) const;

private:
    Alignment find_alignment(int number) const;
    RawFormat find_effective(int number, const RawFormat& format, Properties direct) const;

    struct Style {
        Properties stated = 0;
        RawFormat format;
        std::optional<Alignment> alignment;
    };

    std::unordered_map<int, Style> styles_;

    bool entry_open_ = false;
    std::size_t entry_depth_ = 0;
    int entry_number_ = 0;
};

}  // namespace kx::rtf
