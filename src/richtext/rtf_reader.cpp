#include "richtext/rtf_reader.h"

#include "platform/utf8.h"
#include "richtext/rtf_code_pages.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace kx {
namespace {

// What the reader does with a control word.
enum class Word : std::uint8_t {
    unknown,
    // destinations
    font_table,
    colour_table,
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
    character,  // a word that stands for one character, see `character_of`
};

struct WordInfo {
    Word word;
    char32_t character = 0;
};

const std::unordered_map<std::string_view, WordInfo>& words() {
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t;
        t["fonttbl"] = {Word::font_table};
        t["colortbl"] = {Word::colour_table};
        // Groups that hold no text of the document body. Fields keep their
        // result (\fldrslt) and objects theirs (\result); list numbers
        // written for readers without lists (\listtext, \pntext) are text.
        for (std::string_view skipped :
             {"stylesheet", "info",       "pict",        "header",     "headerl",     "headerr",
              "headerf",    "footer",     "footerl",     "footerr",    "footerf",     "footnote",
              "annotation", "atnid",      "atnauthor",   "atntime",    "atnref",      "atndate",
              "fldinst",    "xe",         "tc",          "tcn",        "txe",         "rxe",
              "bkmkstart",  "bkmkend",    "shp",         "shpinst",    "shprslt",     "nonshppict",
              "do",         "objdata",    "objclass",    "objname",    "listtable",   "listoverridetable",
              "revtbl",     "rsidtbl",    "filetbl",     "generator",  "template",    "docvar",
              "userprops",  "private",    "themedata",   "colorschememapping",        "latentstyles",
              "datastore",  "xmlnstbl",   "mmathPr",     "fchars",     "lchars",      "ftnsep",
              "ftnsepc",    "ftncn",      "aftnsep",     "aftnsepc",   "aftncn",      "pgdsctbl",
              "pn",         "pnseclvl",   "falt",        "panose",     "fontemb",     "fontfile",
              "listpicture", "picprop",   "blipuid",     "datafield",  "formfield",   "passwordhash",
              "author",     "operator",   "title",       "subject",    "keywords",    "comment",
              "doccomm",    "company",    "category",    "hlinkbase",  "buptim",      "creatim",
              "revtim",     "printim",    "ud",          "wgrffmtfilter", "mhtmltag",  "htmltag"})
            t[skipped] = {Word::skip_group};
        t["ansi"] = {Word::ansi};
        t["mac"] = {Word::mac};
        t["pc"] = {Word::pc};
        t["pca"] = {Word::pca};
        t["ansicpg"] = {Word::ansi_code_page};
        t["deff"] = {Word::default_font};
        t["fcharset"] = {Word::font_charset};
        t["cpg"] = {Word::font_code_page};
        t["red"] = {Word::red};
        t["green"] = {Word::green};
        t["blue"] = {Word::blue};
        t["par"] = {Word::par};
        t["sect"] = {Word::soft_par};
        t["page"] = {Word::soft_par};
        t["row"] = {Word::row};
        t["nestrow"] = {Word::row};
        t["cell"] = {Word::cell};
        t["nestcell"] = {Word::cell};
        t["pard"] = {Word::pard};
        t["ql"] = {Word::align_left};
        t["qj"] = {Word::align_left};
        t["qd"] = {Word::align_left};
        t["qc"] = {Word::align_centre};
        t["qr"] = {Word::align_right};
        t["plain"] = {Word::plain};
        t["b"] = {Word::bold};
        t["i"] = {Word::italic};
        for (std::string_view styled :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t[styled] = {Word::underline};
        t["ulnone"] = {Word::underline_none};
        t["strike"] = {Word::strike};
        t["striked"] = {Word::strike};
        t["v"] = {Word::hidden};
        t["f"] = {Word::font};
        t["fs"] = {Word::font_size};
        t["cf"] = {Word::colour};
        t["uc"] = {Word::unicode_skip};
        t["u"] = {Word::unicode};
        t["bin"] = {Word::binary};
        t["tab"] = {Word::tab};
        t["line"] = {Word::line};
        t["emdash"] = {Word::character, 0x2014};
        t["endash"] = {Word::character, 0x2013};
        t["emspace"] = {Word::character, 0x2003};
        t["enspace"] = {Word::character, 0x2002};
        t["qmspace"] = {Word::character, 0x2005};
        t["bullet"] = {Word::character, 0x2022};
        t["lquote"] = {Word::character, 0x2018};
        t["rquote"] = {Word::character, 0x2019};
        t["ldblquote"] = {Word::character, 0x201C};
        t["rdblquote"] = {Word::character, 0x201D};
        t["zwj"] = {Word::character, 0x200D};
        t["zwnj"] = {Word::character, 0x200C};
        t["zwbo"] = {Word::character, 0x200B};
        t["ltrmark"] = {Word::character, 0x200E};
        t["rtlmark"] = {Word::character, 0x200F};
        return t;
    }();
    return table;
}

enum class Destination : std::uint8_t { body, font_table, colour_table };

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

// What a group sets and its closing brace undoes.
struct GroupState {
    Destination destination = Destination::body;
    RawFormat format;
    bool hidden = false;
    Alignment alignment = Alignment::left;
    int unicode_skip = 1;
};

struct FontEntry {
    std::string face;
    int code_page = 0;  // 0: the document's
};

// Groups nested deeper than this are skipped whole, so a file of opening
// braces cannot make the reader's stack grow without bound.
constexpr std::size_t max_depth = 4096;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Ordinary text bytes: everything but the RTF syntax characters, line ends,
// other control bytes and bytes outside ASCII.
bool is_plain_text(char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 0x20 && b < 0x80 && c != '\\' && c != '{' && c != '}';
}

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    RichDocument read();

private:
    struct ControlWord {
        std::string_view name;
        bool has_parameter = false;
        int parameter = 0;
    };

    GroupState& state() { return stack_.back(); }

    ControlWord parse_control_word();
    void skip_group();
    void skip_binary(int count);
    void handle_control_word(const ControlWord& word);
    void handle_control_symbol(char symbol);

    void open_group();
    void close_group();

    // Text.
    void text(std::string_view ascii);
    void text_byte(unsigned char byte);
    void code_point(char32_t cp);
    void unicode(int value);
    void flush_pending();
    void append_utf8_text(std::string_view utf8);
    int code_page() const;

    // Paragraphs and runs.
    void finish_run();
    void finish_paragraph(Alignment alignment);

    // Tables.
    void finish_font_entry();
    void finish_colour_entry();

    std::string_view data_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_;
    bool done_ = false;

    int document_code_page_ = 1252;
    int default_font_ = 0;
    std::unordered_map<int, FontEntry> fonts_;
    std::vector<std::optional<Colour>> colours_;

    // The font table entry being read.
    bool font_entry_open_ = false;
    std::size_t font_entry_depth_ = 0;
    int font_number_ = 0;
    int font_code_page_ = 0;
    std::string font_name_;

    // The colour table entry being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colour_given_ = false;

    // \'hh bytes waiting to be decoded together (a double-byte character
    // comes as two), and their code page.
    std::string pending_bytes_;
    int pending_code_page_ = 0;
    // A high surrogate from \uN waiting for its low half.
    char16_t pending_high_ = 0;
    // Fallback characters still to skip after \uN.
    int skip_ = 0;
    rtf::CodePageDecoder decoder_;

    // The run being read and the paragraph it belongs to.
    RawFormat run_format_;
    std::string run_text_;
    Alignment paragraph_alignment_ = Alignment::left;
    Paragraph paragraph_;
    RichDocument document_;
};

Reader::ControlWord Reader::parse_control_word() {
    // At the first letter after the backslash.
    ControlWord word;
    std::size_t start = pos_;
    while (pos_ < data_.size() && is_letter(data_[pos_])) ++pos_;
    word.name = data_.substr(start, pos_ - start);
    bool negative = false;
    if (pos_ + 1 < data_.size() && data_[pos_] == '-' && is_digit(data_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < data_.size() && is_digit(data_[pos_])) {
        word.has_parameter = true;
        std::int64_t value = 0;
        while (pos_ < data_.size() && is_digit(data_[pos_])) {
            // Digits past what an int holds are read and dropped.
            if (value <= std::numeric_limits<int>::max()) value = value * 10 + (data_[pos_] - '0');
            ++pos_;
        }
        if (negative) value = -value;
        value = std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        word.parameter = static_cast<int>(value);
    }
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    return word;
}

void Reader::skip_binary(int count) {
    if (count <= 0) return;
    pos_ += std::min<std::size_t>(static_cast<std::size_t>(count), data_.size() - pos_);
}

// Passes over the rest of the group the reader is in, nested groups, escapes
// and \bin data included, and closes it.
void Reader::skip_group() {
    int depth = 1;
    while (pos_ < data_.size()) {
        char c = data_[pos_++];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) break;
        } else if (c == '\\' && pos_ < data_.size()) {
            if (is_letter(data_[pos_])) {
                ControlWord word = parse_control_word();
                if (word.name == "bin" && word.has_parameter) skip_binary(word.parameter);
            } else {
                ++pos_;
            }
        }
    }
    close_group();
}

void Reader::open_group() {
    if (stack_.size() >= max_depth) {
        // Too deep: skip it as if nothing had been pushed.
        stack_.push_back(state());
        skip_group();
        return;
    }
    stack_.push_back(state());
}

void Reader::close_group() {
    // An entry ends with the group it began in, if no ';' ended it before.
    if (font_entry_open_ && stack_.size() == font_entry_depth_) finish_font_entry();
    stack_.pop_back();
    if (stack_.empty()) done_ = true;
}

int Reader::code_page() const {
    const GroupState& s = stack_.back();
    if (s.destination == Destination::font_table)
        return font_code_page_ != 0 ? font_code_page_ : document_code_page_;
    int number = s.format.font >= 0 ? s.format.font : default_font_;
    auto it = fonts_.find(number);
    if (it != fonts_.end() && it->second.code_page != 0) return it->second.code_page;
    return document_code_page_;
}

void Reader::flush_pending() {
    if (pending_high_ != 0) {
        pending_high_ = 0;
        append_utf8_text("\xEF\xBF\xBD");
    }
    if (!pending_bytes_.empty()) {
        std::string utf8;
        decoder_.decode(pending_code_page_, pending_bytes_, utf8);
        pending_bytes_.clear();
        // \'00 is no character the document can hold.
        std::erase(utf8, '\0');
        append_utf8_text(utf8);
    }
}

void Reader::append_utf8_text(std::string_view utf8) {
    GroupState& s = state();
    switch (s.destination) {
        case Destination::body:
            if (s.hidden) return;
            if (!(s.format == run_format_)) {
                finish_run();
                run_format_ = s.format;
            }
            run_text_ += utf8;
            paragraph_alignment_ = s.alignment;
            break;
        case Destination::font_table:
            if (font_entry_open_) font_name_ += utf8;
            break;
        default:
            break;
    }
}

void Reader::text(std::string_view ascii) {
    if (skip_ > 0) {
        std::size_t skipped = std::min<std::size_t>(static_cast<std::size_t>(skip_), ascii.size());
        skip_ -= static_cast<int>(skipped);
        ascii.remove_prefix(skipped);
        if (ascii.empty()) return;
    }
    flush_pending();
    Destination destination = state().destination;
    if (destination == Destination::body) {
        append_utf8_text(ascii);
        return;
    }
    // The tables end their entries at ';'.
    while (!ascii.empty()) {
        std::size_t semicolon = ascii.find(';');
        append_utf8_text(ascii.substr(0, semicolon));
        if (semicolon == std::string_view::npos) break;
        if (destination == Destination::font_table)
            finish_font_entry();
        else
            finish_colour_entry();
        ascii.remove_prefix(semicolon + 1);
    }
}

void Reader::text_byte(unsigned char byte) {
    if (skip_ > 0) {
        --skip_;
        return;
    }
    if (pending_high_ != 0) flush_pending();
    int page = code_page();
    if (!pending_bytes_.empty() && page != pending_code_page_) flush_pending();
    pending_code_page_ = page;
    pending_bytes_ += static_cast<char>(byte);
}

void Reader::code_point(char32_t cp) {
    flush_pending();
    std::string utf8;
    append_utf8(utf8, cp);
    append_utf8_text(utf8);
}

void Reader::unicode(int value) {
    // \u takes a signed 16-bit value: characters above 32767 come negative.
    char32_t unit = static_cast<char16_t>(static_cast<std::uint32_t>(value) & 0xFFFF);
    char16_t high = pending_high_;
    pending_high_ = 0;
    flush_pending();
    if (unit >= 0xDC00 && unit <= 0xDFFF && high != 0) {
        code_point(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00));
    } else {
        if (high != 0) code_point(0xFFFD);
        if (unit >= 0xD800 && unit <= 0xDBFF)
            pending_high_ = static_cast<char16_t>(unit);
        else if (unit != 0)
            code_point(unit);
    }
    skip_ = state().unicode_skip;
}

void Reader::finish_run() {
    if (run_text_.empty()) return;
    CharFormat format;
    int number = run_format_.font >= 0 ? run_format_.font : default_font_;
    if (auto it = fonts_.find(number); it != fonts_.end()) format.face = it->second.face;
    format.half_points = run_format_.half_points;
    format.bold = run_format_.bold;
    format.italic = run_format_.italic;
    format.underline = run_format_.underline;
    format.strike_out = run_format_.strike_out;
    if (run_format_.colour >= 0 && static_cast<std::size_t>(run_format_.colour) < colours_.size())
        format.colour = colours_[static_cast<std::size_t>(run_format_.colour)];
    if (!paragraph_.runs.empty() && paragraph_.runs.back().format == format) {
        paragraph_.runs.back().text += run_text_;
        run_text_.clear();
    } else {
        paragraph_.runs.push_back({std::move(run_text_), std::move(format)});
        run_text_ = std::string();
    }
}

void Reader::finish_paragraph(Alignment alignment) {
    finish_run();
    paragraph_.alignment = alignment;
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = Paragraph();
}

void Reader::finish_font_entry() {
    std::string_view name = font_name_;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    fonts_[font_number_] = {std::string(name), font_code_page_};
    font_entry_open_ = false;
    font_name_.clear();
}

void Reader::finish_colour_entry() {
    if (colour_given_)
        colours_.push_back(Colour{static_cast<std::uint8_t>(red_), static_cast<std::uint8_t>(green_),
                                  static_cast<std::uint8_t>(blue_)});
    else
        colours_.push_back(std::nullopt);
    red_ = green_ = blue_ = 0;
    colour_given_ = false;
}

void Reader::handle_control_symbol(char symbol) {
    switch (symbol) {
        case '\\':
        case '{':
        case '}':
            text(std::string_view(&symbol, 1));
            return;
        case '\'': {
            int high = pos_ < data_.size() ? hex_value(data_[pos_]) : -1;
            if (high < 0) return;
            ++pos_;
            int low = pos_ < data_.size() ? hex_value(data_[pos_]) : -1;
            int value = high;
            if (low >= 0) {
                ++pos_;
                value = high * 16 + low;
            }
            if (state().destination == Destination::body || state().destination == Destination::font_table)
                text_byte(static_cast<unsigned char>(value));
            else if (skip_ > 0)
                --skip_;
            return;
        }
        default:
            break;
    }
    skip_ = 0;
    switch (symbol) {
        case '*':
            // An optional destination this reader does not know of, which is
            // every one it does not skip by name: skip it. At the top level
            // it would take the whole document, so it is ignored there.
            if (stack_.size() > 1) {
                flush_pending();
                skip_group();
            }
            return;
        case '~':
            code_point(0x00A0);
            return;
        case '_':
            code_point(0x2011);
            return;
        case '\r':
        case '\n':
            flush_pending();
            if (state().destination == Destination::body) finish_paragraph(state().alignment);
            return;
        default:
            // \- (optional hyphen), \: and others: nothing to show.
            flush_pending();
            return;
    }
}

void Reader::handle_control_word(const ControlWord& cw) {
    auto found = words().find(cw.name);
    if (found == words().end()) {
        if (cw.name.empty()) return;
        skip_ = 0;
        flush_pending();
        return;
    }
    const WordInfo& info = found->second;
    if (info.word == Word::unicode) {
        if (cw.has_parameter) unicode(cw.parameter);
        return;
    }
    if (info.word == Word::unicode_skip) {
        // Writers change \uc between the halves of a surrogate pair, so a
        // pending high half stays.
        skip_ = 0;
        if (cw.has_parameter && cw.parameter >= 0) state().unicode_skip = std::min(cw.parameter, 16);
        return;
    }
    skip_ = 0;
    flush_pending();
    GroupState& s = state();
    bool on = !cw.has_parameter || cw.parameter != 0;
    switch (info.word) {
        case Word::unknown:
        case Word::unicode:
        case Word::unicode_skip:
            break;
        case Word::font_table:
            s.destination = Destination::font_table;
            font_entry_open_ = false;
            break;
        case Word::colour_table:
            s.destination = Destination::colour_table;
            colours_.clear();
            break;
        case Word::skip_group:
            if (stack_.size() > 1) skip_group();
            break;
        case Word::ansi:
            document_code_page_ = 1252;
            break;
        case Word::mac:
            document_code_page_ = 10000;
            break;
        case Word::pc:
            document_code_page_ = 437;
            break;
        case Word::pca:
            document_code_page_ = 850;
            break;
        case Word::ansi_code_page:
            if (cw.has_parameter && cw.parameter > 0) document_code_page_ = cw.parameter;
            break;
        case Word::default_font:
            if (cw.has_parameter) default_font_ = cw.parameter;
            break;
        case Word::font_charset:
            if (s.destination == Destination::font_table && cw.has_parameter && font_code_page_ == 0)
                font_code_page_ = rtf::code_page_of_charset(cw.parameter);
            break;
        case Word::font_code_page:
            if (s.destination == Destination::font_table && cw.has_parameter && cw.parameter > 0)
                font_code_page_ = cw.parameter;
            break;
        case Word::red:
        case Word::green:
        case Word::blue:
            if (s.destination == Destination::colour_table) {
                int value = std::clamp(cw.parameter, 0, 255);
                (info.word == Word::red ? red_ : info.word == Word::green ? green_ : blue_) = value;
                colour_given_ = true;
            }
            break;
        case Word::par:
            if (s.destination == Destination::body) finish_paragraph(s.alignment);
            break;
        case Word::soft_par:
            if (s.destination == Destination::body && (!run_text_.empty() || !paragraph_.runs.empty()))
                finish_paragraph(s.alignment);
            break;
        case Word::row:
            if (s.destination == Destination::body) {
                // The row's last \cell left a tab that separates nothing.
                finish_run();
                if (!paragraph_.runs.empty() && paragraph_.runs.back().text.ends_with('\t')) {
                    paragraph_.runs.back().text.pop_back();
                    if (paragraph_.runs.back().text.empty()) paragraph_.runs.pop_back();
                }
                finish_paragraph(s.alignment);
            }
            break;
        case Word::cell:
        case Word::tab:
            code_point('\t');
            break;
        case Word::line:
            code_point('\n');
            break;
        case Word::character:
            code_point(info.character);
            break;
        case Word::pard:
            s.alignment = Alignment::left;
            break;
        case Word::align_left:
            s.alignment = Alignment::left;
            break;
        case Word::align_centre:
            s.alignment = Alignment::centre;
            break;
        case Word::align_right:
            s.alignment = Alignment::right;
            break;
        case Word::plain:
            s.format = RawFormat();
            s.hidden = false;
            break;
        case Word::bold:
            s.format.bold = on;
            break;
        case Word::italic:
            s.format.italic = on;
            break;
        case Word::underline:
            s.format.underline = on;
            break;
        case Word::underline_none:
            s.format.underline = false;
            break;
        case Word::strike:
            s.format.strike_out = on;
            break;
        case Word::hidden:
            s.hidden = on;
            break;
        case Word::font:
            if (!cw.has_parameter) break;
            if (s.destination == Destination::font_table) {
                if (font_entry_open_) finish_font_entry();
                font_entry_open_ = true;
                font_entry_depth_ = stack_.size();
                font_number_ = cw.parameter;
                font_code_page_ = 0;
                font_name_.clear();
            } else {
                s.format.font = cw.parameter;
            }
            break;
        case Word::font_size:
            if (cw.has_parameter && cw.parameter > 0) s.format.half_points = cw.parameter;
            break;
        case Word::colour:
            if (cw.has_parameter && cw.parameter >= 0) s.format.colour = cw.parameter;
            break;
        case Word::binary:
            if (cw.has_parameter) skip_binary(cw.parameter);
            break;
    }
}

RichDocument Reader::read() {
    stack_.reserve(64);
    stack_.push_back(GroupState());
    pos_ = 1;  // past the opening brace of "{\rtf"
    while (!done_ && pos_ < data_.size()) {
        char c = data_[pos_];
        if (is_plain_text(c)) {
            std::size_t start = pos_;
            while (pos_ < data_.size() && is_plain_text(data_[pos_])) ++pos_;
            text(data_.substr(start, pos_ - start));
            continue;
        }
        ++pos_;
        switch (c) {
            case '{':
                skip_ = 0;
                flush_pending();
                open_group();
                break;
            case '}':
                skip_ = 0;
                flush_pending();
                close_group();
                break;
            case '\\':
                if (pos_ >= data_.size()) break;
                if (is_letter(data_[pos_]))
                    handle_control_word(parse_control_word());
                else
                    handle_control_symbol(data_[pos_++]);
                break;
            case '\r':
            case '\n':
                // Line ends in RTF source are not text.
                break;
            case '\t':
                if (skip_ > 0) {
                    --skip_;
                    break;
                }
                code_point('\t');
                break;
            default:
                if (static_cast<unsigned char>(c) >= 0x80) {
                    // Bytes outside ASCII written as they are, not as \'hh.
                    if (state().destination == Destination::body ||
                        state().destination == Destination::font_table)
                        text_byte(static_cast<unsigned char>(c));
                    else if (skip_ > 0)
                        --skip_;
                }
                // Other control bytes are not text.
                break;
        }
    }
    if (!stack_.empty()) {
        skip_ = 0;
        flush_pending();
    }
    finish_run();
    if (!paragraph_.runs.empty()) finish_paragraph(paragraph_alignment_);
    return std::move(document_);
}

}  // namespace

bool looks_like_rtf(std::string_view bytes) { return bytes.starts_with("{\\rtf"); }

std::optional<RichDocument> read_rtf(std::string_view bytes) {
    if (!looks_like_rtf(bytes)) return std::nullopt;
    return Reader(bytes).read();
}

}  // namespace kx
