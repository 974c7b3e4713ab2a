/*
 * Splits RTF bytes into tokens on demand, with every method moving the one shared position pos_.
 * next() reads tokens and hands control words to control_word() and \' escapes to hex_byte().
 * skip_group() and skip_binary() move past bytes without making tokens. They expect pos_ to be
 * just past a group's opening brace or a \binN word.
 */
#include "richtext/rtf_tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kx::rtf {
namespace {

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

}  // namespace

Token Tokenizer::next() {
    Token token;
    // A byte that gives no token (a line end, another control byte, a lone \' or a trailing
    // backslash) breaks out of the switch, and the loop reads on. Running out of bytes returns the
    // default kind, end.
    while (pos_ < data_.size()) {
        char c = data_[pos_];
        if (is_plain_text(c)) {
            // The whole run of plain bytes becomes one token, so "Hello, world\par" gives the text
            // "Hello, world" before the control word.
            std::size_t start = pos_;
            while (pos_ < data_.size() && is_plain_text(data_[pos_])) ++pos_;
            token.kind = Token::Kind::text;
            token.text = data_.substr(start, pos_ - start);
            return token;
        }
        // The byte is consumed before the switch, so every break below has moved past it and the
        // loop cannot stall.
        ++pos_;
        switch (c) {
            case '{':
                token.kind = Token::Kind::group_start;
                return token;
            case '}':
                token.kind = Token::Kind::group_end;
                return token;
            case '\t':
                token.kind = Token::Kind::tab;
                return token;
            case '\\': {
                if (pos_ >= data_.size()) break;
                if (is_letter(data_[pos_])) {
                    token.kind = Token::Kind::control_word;
                    token.word = control_word();
                    return token;
                }
                char symbol = data_[pos_++];
                if (symbol == '\\' || symbol == '{' || symbol == '}') {
                    token.kind = Token::Kind::text;
                    token.text = data_.substr(pos_ - 1, 1);
                    return token;
                }
                if (symbol == '\'') {
                    // \' without a hex digit is nothing.
                    if (!hex_byte(token.byte)) break;
                    token.kind = Token::Kind::byte;
                    return token;
                }
                token.kind = Token::Kind::control_symbol;
                token.symbol = symbol;
                return token;
            }
            default:
                if (static_cast<unsigned char>(c) >= 0x80) {
                    // Bytes outside ASCII written as they are, not as \'hh.
                    token.kind = Token::Kind::byte;
                    token.byte = static_cast<unsigned char>(c);
                    return token;
                }
                // Line ends and other control bytes are not text.
                break;
        }
    }
    return token;
}

// Reads the name letters, then a minus only when a digit follows it, then the digits, then one
// space. That space ends the word and is not text.
ControlWord Tokenizer::control_word() {
    // At the first letter after the backslash.
    ControlWord word;
    std::size_t start = pos_;
    while (pos_ < data_.size() && is_letter(data_[pos_])) ++pos_;
    word.name = data_.substr(start, pos_ - start);
    bool negative = false;
    // A minus with no digit after it stays in place, so "\foo-x" gives foo with no parameter, and
    // '-' comes next as text.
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
        // With \fs-2147483648 the digits build 2147483648, which is negated to exactly INT_MIN.
        // With \x99999999999 adding stops at 9999999999, which is clamped to INT_MAX.
        value = std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        word.parameter = static_cast<int>(value);
    }
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    return word;
}

// The one or two hex digits after \'.
bool Tokenizer::hex_byte(unsigned char& byte) {
    // One hex digit or two: \'e9 gives 233, and \'7g gives 7 with the g left for the next token.
    int high = pos_ < data_.size() ? hex_value(data_[pos_]) : -1;
    if (high < 0) return false;
    ++pos_;
    int low = pos_ < data_.size() ? hex_value(data_[pos_]) : -1;
    int value = high;
    if (low >= 0) {
        ++pos_;
        value = high * 16 + low;
    }
    byte = static_cast<unsigned char>(value);
    return true;
}

void Tokenizer::skip_binary(int count) {
    if (count <= 0) return;
    // Clamped to the bytes that are left, so a count past the end stops pos_ at the end.
    pos_ += std::min<std::size_t>(static_cast<std::size_t>(count), data_.size() - pos_);
}

void Tokenizer::skip_group() {
    // Depth starts at 1 because the opening brace was read before the call, and the brace that
    // brings it to 0 is consumed too.
    int depth = 1;
    while (pos_ < data_.size()) {
        char c = data_[pos_++];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) break;
        } else if (c == '\\' && pos_ < data_.size()) {
            // Control words are parsed so that \binN data, which may hold braces, is skipped as
            // raw bytes.
            if (is_letter(data_[pos_])) {
                ControlWord word = control_word();
                if (word.name == "bin" && word.has_parameter) skip_binary(word.parameter);
            } else {
                // Steps over a control symbol or escaped brace, so \{ and \} leave the depth
                // alone.
                ++pos_;
            }
        }
    }
}

}  // namespace kx::rtf
