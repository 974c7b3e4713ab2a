#include "richtext/rtf_reader.h"

#include "platform/utf8.h"
#include "richtext/rtf_control_words.h"
#include "richtext/rtf_destinations.h"
#include "richtext/rtf_document_builder.h"
#include "richtext/rtf_group_state.h"
#include "richtext/rtf_symbol_fonts.h"
#include "richtext/rtf_text_decoder.h"
#include "richtext/rtf_tokenizer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kx {
namespace {

using rtf::ControlWord;
using rtf::Destination;
using rtf::GroupState;
using rtf::Token;
using rtf::Word;

// Groups nested deeper than this are skipped whole, so a file of opening
// braces cannot make the reader's stack grow without bound.
constexpr std::size_t max_depth = 4096;

// Endnote numbers; past what roman numerals write, in digits.
std::string lower_roman(int number) {
    // Numbers from 4000 up are written in digits, e.g. 4000 gives "4000".
    if (number > 3999) return std::to_string(number);
    static constexpr std::pair<int, const char*> numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},   {4, "iv"},  {1, "i"},
    };
    std::string out;
    // Subtracts greedily from the largest value: 14 takes "x", then "iv", giving "xiv".
    for (auto [value, numeral] : numerals)
        for (; number >= value; number -= value) out += numeral;
    return out;
}

class Reader {
public:
    explicit Reader(std::string_view data) : tokens_(data, 1) {}  // past the opening brace of "{\rtf"

    RichDocument read();

private:
    // A state must be on the stack; read stops once close_group pops the last one.
    GroupState& state() { return stack_.back(); }

    void open_group();
    void close_group();
    void skip_group();

    void control_word(const ControlWord& word);
    void control_symbol(char symbol);
    bool reads_optional_destination();

    // Footnotes and endnotes.
    void start_note();
    void end_note();

    // Text.
    void text(std::string_view ascii);
    void text_byte(unsigned char byte);
    void code_point(char32_t cp);
    void flush_pending();
    void append_utf8_text(std::string_view utf8);
    void body_text(std::string_view utf8);
    void end_table_entry(Destination destination);
    int code_page() const;
    rtf::RawFormat format() const;
    Alignment alignment() const;

    rtf::Tokenizer tokens_;
    std::vector<GroupState> stack_;
    bool done_ = false;

    // Windows-1252 until a word names another code page.
    int document_code_page_ = 1252;
    // Whether \ansicpgN, \mac, \pc or \pca named the document's code page,
    // which text takes until a font is chosen; otherwise the default font's
    // character set decides from the start.
    bool code_page_named_ = false;
    rtf::FontTable fonts_;
    rtf::ColourTable colours_;
    rtf::StyleSheet styles_;
    // The note being read: the depth of its group, 0 when none is.
    std::size_t note_depth_ = 0;
    // Set by \endnote inside the note's group, and cleared when a note starts.
    bool endnote_ = false;
    int footnotes_ = 0;
    int endnotes_ = 0;
    // Holds \'hh bytes and a high surrogate across tokens until flush_pending.
    rtf::TextDecoder decoder_;
    // Fallback characters still to skip after \uN.
    int skip_ = 0;
    // Declared after fonts_ and colours_, so both are constructed before the builder keeps
    // references to them.
    rtf::DocumentBuilder builder_{fonts_, colours_};
};

void Reader::open_group() {
    // The new group starts as a copy of its parent's state, so its words change only the copy and
    // the closing brace restores the parent's.
    stack_.push_back(state());
    // Too deep: skip it as if nothing had been pushed.
    if (stack_.size() > max_depth) skip_group();
}

void Reader::close_group() {
    std::size_t depth = stack_.size();
    // Font and style entries given in their own group end with that group, so they are told the
    // depth before the pop.
    fonts_.end_group(depth);
    // The entry takes the formats its group's words set, which the pop then discards.
    if (styles_.entry_ends_with_group(depth)) styles_.end_entry(state().format, state().direct, state().alignment);
    stack_.pop_back();
    // The root group's closing brace ends reading, so text after it is never read.
    if (stack_.empty()) {
        done_ = true;
        return;
    }
    // end_note runs after the pop, so the mark takes the enclosing group's format and destination.
    if (depth == note_depth_) end_note();
}

void Reader::skip_group() {
    tokens_.skip_group();
    close_group();
}

int Reader::code_page() const {
    const GroupState& s = stack_.back();
    // In the font table, a byte belongs to the name being read, so that entry's code page applies.
    if (s.destination == Destination::font_table) {
        // A symbol font's name is in no symbol code page.
        int page = fonts_.entry_code_page();
        if (page == rtf::symbol_code_page) return 1252;
        return page != 0 ? page : document_code_page_;
    }
    const rtf::FontEntry* entry = fonts_.find(format().font);
    // A missing font, or a font with no code page, falls back to the document's code page.
    if (!entry || entry->code_page == 0) return document_code_page_;
    // The font counts as chosen when a word in the group or the paragraph style set it.
    bool font_named = s.font_named || rtf::has(styles_.stated(s.style), rtf::Property::font);
    // With a named document code page, such as \ansicpg1251, text in a font nothing chose stays in
    // 1251 until \fN, \plain or the style picks a font; symbol fonts keep their own page.
    if (entry->code_page != rtf::symbol_code_page && !font_named && code_page_named_) return document_code_page_;
    return entry->code_page;
}

rtf::RawFormat Reader::format() const {
    const GroupState& s = stack_.back();
    return styles_.effective(s.style, s.format, s.direct);
}

Alignment Reader::alignment() const {
    const GroupState& s = stack_.back();
    // An alignment word in the group wins over the style's alignment.
    return s.alignment.value_or(styles_.alignment(s.style));
}

void Reader::flush_pending() {
    // Decoded bytes and any lone high surrogate go out through the current destination.
    decoder_.flush([this](std::string_view utf8) { append_utf8_text(utf8); });
}

void Reader::append_utf8_text(std::string_view utf8) {
    switch (state().destination) {
        case Destination::body:
            body_text(utf8);
            break;
        case Destination::font_table:
            fonts_.add_to_name(utf8);
            break;
        case Destination::stylesheet:
            // The style's name.
            styles_.in_entry(stack_.size());
            break;
        case Destination::colour_table:
        // Other colour table text and all note text are dropped.
        case Destination::note:
            break;
    }
}

void Reader::body_text(std::string_view utf8) {
    if (state().hidden) return;
    rtf::RawFormat run_format = format();
    const rtf::FontEntry* entry = fonts_.find(run_format.font);
    // Symbol-font text is remapped, using the Symbol font's table only when the face is Symbol.
    if (entry && entry->code_page == rtf::symbol_code_page)
        builder_.add_text(rtf::symbol_font_text(utf8, rtf::is_symbol_face(entry->face)), run_format, alignment());
    else
        builder_.add_text(utf8, run_format, alignment());
}

void Reader::end_table_entry(Destination destination) {
    GroupState& s = state();
    switch (destination) {
        case Destination::font_table:
            fonts_.end_entry();
            break;
        case Destination::colour_table:
            colours_.end_entry();
            break;
        case Destination::stylesheet:
            styles_.end_entry(s.format, s.direct, s.alignment);
            // Entries written without groups of their own start afresh.
            s.format = rtf::RawFormat();
            s.direct = 0;
            s.alignment.reset();
            break;
        case Destination::body:
        case Destination::note:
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
    // Pending bytes are decoded before this text so that the order of characters holds.
    flush_pending();
    Destination destination = state().destination;
    if (destination == Destination::body || destination == Destination::note) {
        append_utf8_text(ascii);
        return;
    }
    // The tables end their entries at ';'.
    while (!ascii.empty()) {
        // "Arial;Times;" appends "Arial" and ends the entry, then appends "Times" and ends it, and
        // the empty rest stops the loop; text without ';' is appended whole.
        std::size_t semicolon = ascii.find(';');
        append_utf8_text(ascii.substr(0, semicolon));
        if (semicolon == std::string_view::npos) break;
        end_table_entry(destination);
        ascii.remove_prefix(semicolon + 1);
    }
}

void Reader::text_byte(unsigned char byte) {
    Destination destination = state().destination;
    // A byte in a style's name marks the entry as under way, as ASCII text does.
    if (destination == Destination::stylesheet) styles_.in_entry(stack_.size());
    // Bytes outside the body and font table are dropped, but they still count against the fallback
    // skip.
    if (destination != Destination::body && destination != Destination::font_table) {
        if (skip_ > 0) --skip_;
        return;
    }
    if (skip_ > 0) {
        --skip_;
        return;
    }
    int page = code_page();
    // Bytes of one code page are decoded together, so a double-byte character split over two \'hh
    // holds; a change of page or a waiting high surrogate is flushed first.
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
    // A control symbol cancels any fallback characters still to skip rather than counting as one.
    skip_ = 0;
    switch (symbol) {
        case '*':
            // An optional destination: skipped unless it is one this reader
            // reads. At the top level it would take the whole document, so
            // it is ignored there.
            if (stack_.size() > 1 && !reads_optional_destination()) {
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
        case '-':
            // An optional hyphen: the soft hyphen.
            code_point(0x00AD);
            return;
        case '\r':
        case '\n':
            flush_pending();
            // A backslash before a line break ends a body paragraph as \par does.
            if (state().destination == Destination::body) builder_.end_paragraph(alignment());
            return;
        default:
            // \: (a subentry of an index entry) and others: nothing to show.
            flush_pending();
            return;
    }
}

// Whether the \* destination that begins is one the reader reads: a
// footnote, which leaves its number in the text.
bool Reader::reads_optional_destination() {
    // peek leaves the token in place, so the main loop reads \footnote next and opens the note.
    Token next = tokens_.peek();
    if (next.kind != Token::Kind::control_word) return false;
    const rtf::WordInfo* info = rtf::find_control_word(next.word.name);
    // Only \footnote is read inside \*; any other word, known or not, has its group skipped.
    return info && info->word == Word::footnote;
}

// The note's text stays out of the document; its reference mark stays in
// the text as the note's number where the note is.
void Reader::start_note() {
    // Child groups copy the note destination, so all of the note's text is dropped.
    state().destination = Destination::note;
    // close_group compares this depth to find the note's own closing brace.
    note_depth_ = stack_.size();
    endnote_ = false;
}

// Footnotes are numbered 1, 2, 3 and endnotes i, ii, iii, each from the
// document's start, as LibreOffice shows them.
void Reader::end_note() {
    note_depth_ = 0;
    // Counters grow only as notes close, so the third endnote reads "iii".
    std::string mark = endnote_ ? lower_roman(++endnotes_) : std::to_string(++footnotes_);
    const GroupState& s = state();
    // No mark is added when the enclosing group is hidden or is not the body.
    if (s.destination == Destination::body && !s.hidden) builder_.add_text(mark, format(), alignment());
}

void Reader::control_word(const ControlWord& cw) {
    const rtf::WordInfo* info = rtf::find_control_word(cw.name);
    // Unknown words are ignored, but like other words they end fallback skipping and flush pending
    // text.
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
        // Negative counts are ignored and counts above 16 are capped at 16.
        if (cw.has_parameter && cw.parameter >= 0) state().unicode_skip = std::min(cw.parameter, 16);
        return;
    }
    skip_ = 0;
    // Text decoded so far is flushed before this word can change the format or destination it
    // belongs to.
    flush_pending();
    GroupState& s = state();
    // Inside the font table, \fN starts a new entry rather than changing the format.
    if (s.destination == Destination::font_table && info->word == Word::font) {
        if (cw.has_parameter) fonts_.begin_entry(cw.parameter, stack_.size());
        return;
    }
    if (rtf::apply_formatting_word(s, info->word, cw)) return;
    switch (info->word) {
        case Word::font_table:
            // The destination is group state, so it reverts when the table's group closes.
            s.destination = Destination::font_table;
            fonts_.start();
            break;
        case Word::colour_table:
            s.destination = Destination::colour_table;
            colours_.start();
            break;
        case Word::stylesheet:
            s.destination = Destination::stylesheet;
            // Starting from default formats lets each style's entry record only its own words.
            s.format = rtf::RawFormat();
            s.direct = 0;
            s.alignment.reset();
            styles_.start();
            break;
        case Word::footnote:
            // A \footnote in the body opens a note, in another destination its group is skipped,
            // and at the top level it is ignored.
            if (s.destination == Destination::body && stack_.size() > 1)
                start_note();
            else if (stack_.size() > 1)
                skip_group();
            break;
        case Word::endnote:
            if (s.destination == Destination::note) endnote_ = true;
            break;
        case Word::style:
            if (s.destination == Destination::stylesheet) {
                styles_.in_entry(stack_.size());
                styles_.set_number(cw.parameter);
            } else if (s.destination == Destination::body) {
                // \sN picks the body paragraph's style; in other destinations it is ignored.
                s.style = cw.parameter;
            }
            break;
        case Word::skip_group:
            // At the top level, skipping would take the whole document, so the word is ignored
            // there.
            if (stack_.size() > 1) skip_group();
            break;
        case Word::ansi:
            // \ansi leaves code_page_named_ unset, so the default font's character set still
            // decides from the start.
            document_code_page_ = 1252;
            break;
        case Word::mac:
            document_code_page_ = 10000;
            code_page_named_ = true;
            break;
        case Word::pc:
            document_code_page_ = 437;
            code_page_named_ = true;
            break;
        case Word::pca:
            document_code_page_ = 850;
            code_page_named_ = true;
            break;
        case Word::ansi_code_page:
            if (cw.has_parameter && cw.parameter > 0) {
                document_code_page_ = cw.parameter;
                code_page_named_ = true;
            }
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
            if (s.destination == Destination::body) builder_.end_paragraph(alignment());
            break;
        case Word::soft_par:
            // The paragraph ends only if it has text, so this word right after \par adds no empty
            // paragraph.
            if (s.destination == Destination::body && builder_.paragraph_has_text())
                builder_.end_paragraph(alignment());
            break;
        case Word::row:
            if (s.destination == Destination::body) builder_.end_row(alignment());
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
        case Word::binary:
            // \binN data is skipped raw so that its bytes are never read as tokens.
            if (cw.has_parameter) tokens_.skip_binary(cw.parameter);
            break;
        default:
            // \uN and \ucN, taken above; formatting words, taken by the group.
            break;
    }
}

RichDocument Reader::read() {
    stack_.reserve(64);
    // The root state stands for the group whose opening brace the tokenizer was started past.
    stack_.push_back(GroupState());
    while (!done_) {
        Token token = tokens_.next();
        switch (token.kind) {
            case Token::Kind::end:
                // Truncated input ends here while states are still on the stack.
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
                // A brace ends fallback skipping, and pending text is flushed under the state it
                // was decoded in.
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
    // Only truncated input still has states here; after the root's brace, pending text was already
    // flushed at group_end.
    if (!stack_.empty()) {
        skip_ = 0;
        flush_pending();
    }
    // finish adds a last paragraph that has text but no end.
    return builder_.finish();
}

}  // namespace

// Only the prefix is checked, so "{\rtf1" and any longer header pass.
bool looks_like_rtf(std::string_view bytes) { return bytes.starts_with("{\\rtf"); }

std::optional<RichDocument> read_rtf(std::string_view bytes) {
    if (!looks_like_rtf(bytes)) return std::nullopt;
    return Reader(bytes).read();
}

}  // namespace kx
