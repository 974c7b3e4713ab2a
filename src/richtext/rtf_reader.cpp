#include "richtext/rtf_reader.h"

#include "platform/utf8.h"
#include "richtext/rtf_control_words.h"
#include "richtext/rtf_destinations.h"
#include "richtext/rtf_document_builder.h"
#include "richtext/rtf_text_decoder.h"
#include "richtext/rtf_tokenizer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kx {
namespace {

using rtf::ControlWord;
using rtf::Destination;
using rtf::Token;
using rtf::Word;

// What a group sets and its closing brace undoes.
struct GroupState {
    Destination destination = Destination::body;
    rtf::RawFormat format;
    bool hidden = false;
    Alignment alignment = Alignment::left;
    int unicode_skip = 1;
};

// Groups nested deeper than this are skipped whole, so a file of opening
// braces cannot make the reader's stack grow without bound.
constexpr std::size_t max_depth = 4096;

class Reader {
public:
    explicit Reader(std::string_view data) : tokens_(data, 1) {}  // past the opening brace of "{\rtf"

    RichDocument read();

private:
    GroupState& state() { return stack_.back(); }

    void open_group();
    void close_group();
    void skip_group();

    void control_word(const ControlWord& word);
    void control_symbol(char symbol);

    // Text.
    void text(std::string_view ascii);
    void text_byte(unsigned char byte);
    void code_point(char32_t cp);
    void flush_pending();
    void append_utf8_text(std::string_view utf8);
    int code_page() const;

    rtf::Tokenizer tokens_;
    std::vector<GroupState> stack_;
    bool done_ = false;

    int document_code_page_ = 1252;
    rtf::FontTable fonts_;
    rtf::ColourTable colours_;
    rtf::TextDecoder decoder_;
    // Fallback characters still to skip after \uN.
    int skip_ = 0;
    rtf::DocumentBuilder builder_{fonts_, colours_};
};

void Reader::open_group() {
    stack_.push_back(state());
    // Too deep: skip it as if nothing had been pushed.
    if (stack_.size() > max_depth) skip_group();
}

void Reader::close_group() {
    fonts_.end_group(stack_.size());
    stack_.pop_back();
    if (stack_.empty()) done_ = true;
}

void Reader::skip_group() {
    tokens_.skip_group();
    close_group();
}

int Reader::code_page() const {
    const GroupState& s = stack_.back();
    int page = 0;
    if (s.destination == Destination::font_table) {
        page = fonts_.entry_code_page();
    } else if (const rtf::FontEntry* font = fonts_.find(s.format.font)) {
        page = font->code_page;
    }
    return page != 0 ? page : document_code_page_;
}

void Reader::flush_pending() {
    decoder_.flush([this](std::string_view utf8) { append_utf8_text(utf8); });
}

void Reader::append_utf8_text(std::string_view utf8) {
    GroupState& s = state();
    switch (s.destination) {
        case Destination::body:
            if (!s.hidden) builder_.add_text(utf8, s.format, s.alignment);
            break;
        case Destination::font_table:
            fonts_.add_to_name(utf8);
            break;
        case Destination::colour_table:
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
            fonts_.end_entry();
        else
            colours_.end_entry();
        ascii.remove_prefix(semicolon + 1);
    }
}

void Reader::text_byte(unsigned char byte) {
    Destination destination = state().destination;
    if (destination != Destination::body && destination != Destination::font_table) {
        if (skip_ > 0) --skip_;
        return;
    }
    if (skip_ > 0) {
        --skip_;
        return;
    }
    int page = code_page();
    if (decoder_.flush_before_byte(page)) flush_pending();
    decoder_.add_byte(byte, page);
}

void Reader::code_point(char32_t cp) {
    flush_pending();
    std::string utf8;
    append_utf8(utf8, cp);
    append_utf8_text(utf8);
}

void Reader::control_symbol(char symbol) {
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
            if (state().destination == Destination::body) builder_.end_paragraph(state().alignment);
            return;
        default:
            // \- (optional hyphen), \: and others: nothing to show.
            flush_pending();
            return;
    }
}

void Reader::control_word(const ControlWord& cw) {
    const rtf::WordInfo* info = rtf::find_control_word(cw.name);
    if (!info) {
        skip_ = 0;
        flush_pending();
        return;
    }
    if (info->word == Word::unicode) {
        if (cw.has_parameter) {
            decoder_.add_unicode(cw.parameter, [this](std::string_view utf8) { append_utf8_text(utf8); });
            skip_ = state().unicode_skip;
        }
        return;
    }
    if (info->word == Word::unicode_skip) {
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
    switch (info->word) {
        case Word::unicode:
        case Word::unicode_skip:
            break;
        case Word::font_table:
            s.destination = Destination::font_table;
            fonts_.start();
            break;
        case Word::colour_table:
            s.destination = Destination::colour_table;
            colours_.start();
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
            if (cw.has_parameter) fonts_.set_default_font(cw.parameter);
            break;
        case Word::font_charset:
            if (s.destination == Destination::font_table && cw.has_parameter) fonts_.set_charset(cw.parameter);
            break;
        case Word::font_code_page:
            if (s.destination == Destination::font_table && cw.has_parameter) fonts_.set_code_page(cw.parameter);
            break;
        case Word::red:
            if (s.destination == Destination::colour_table) colours_.set_red(cw.parameter);
            break;
        case Word::green:
            if (s.destination == Destination::colour_table) colours_.set_green(cw.parameter);
            break;
        case Word::blue:
            if (s.destination == Destination::colour_table) colours_.set_blue(cw.parameter);
            break;
        case Word::par:
            if (s.destination == Destination::body) builder_.end_paragraph(s.alignment);
            break;
        case Word::soft_par:
            if (s.destination == Destination::body && builder_.paragraph_has_text())
                builder_.end_paragraph(s.alignment);
            break;
        case Word::row:
            if (s.destination == Destination::body) builder_.end_row(s.alignment);
            break;
        case Word::cell:
        case Word::tab:
            code_point('\t');
            break;
        case Word::line:
            code_point('\n');
            break;
        case Word::character:
            code_point(info->character);
            break;
        case Word::pard:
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
            s.format = rtf::RawFormat();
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
            if (s.destination == Destination::font_table)
                fonts_.begin_entry(cw.parameter, stack_.size());
            else
                s.format.font = cw.parameter;
            break;
        case Word::font_size:
            if (cw.has_parameter && cw.parameter > 0) s.format.half_points = cw.parameter;
            break;
        case Word::colour:
            if (cw.has_parameter && cw.parameter >= 0) s.format.colour = cw.parameter;
            break;
        case Word::binary:
            if (cw.has_parameter) tokens_.skip_binary(cw.parameter);
            break;
    }
}

RichDocument Reader::read() {
    stack_.reserve(64);
    stack_.push_back(GroupState());
    while (!done_) {
        Token token = tokens_.next();
        switch (token.kind) {
            case Token::Kind::end:
                done_ = true;
                break;
            case Token::Kind::text:
                text(token.text);
                break;
            case Token::Kind::byte:
                text_byte(token.byte);
                break;
            case Token::Kind::tab:
                if (skip_ > 0)
                    --skip_;
                else
                    code_point('\t');
                break;
            case Token::Kind::group_start:
                skip_ = 0;
                flush_pending();
                open_group();
                break;
            case Token::Kind::group_end:
                skip_ = 0;
                flush_pending();
                close_group();
                break;
            case Token::Kind::control_word:
                control_word(token.word);
                break;
            case Token::Kind::control_symbol:
                control_symbol(token.symbol);
                break;
        }
    }
    if (!stack_.empty()) {
        skip_ = 0;
        flush_pending();
    }
    return builder_.finish();
}

}  // namespace

bool looks_like_rtf(std::string_view bytes) { return bytes.starts_with("{\\rtf"); }

std::optional<RichDocument> read_rtf(std::string_view bytes) {
    if (!looks_like_rtf(bytes)) return std::nullopt;
    return Reader(bytes).read();
}

}  // namespace kx
