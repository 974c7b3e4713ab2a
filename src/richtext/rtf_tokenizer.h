#pragma once

#include <cstddef>
#include <string_view>

namespace kx::rtf {

// A control word: its letters, and its numeric parameter when one follows.
struct ControlWord {
    std::string_view name;
    bool has_parameter = false;
    int parameter = 0;
};

// One piece of RTF syntax. Line ends and other control bytes in the source
// are not text and give no token.
struct Token {
    enum class Kind {
        end,             // the bytes are used up
        text,            // printable ASCII, or an escaped \ { or }
        byte,            // a byte in the text's code page: \'hh or a byte above 0x7F
        tab,             // a tab character in the source
        group_start,     // {
        group_end,       // }
        control_word,    // \name or \nameN
        control_symbol,  // \ and any other character but a letter
    };
    Kind kind = Kind::end;
    std::string_view text;
    unsigned char byte = 0;
    char symbol = 0;
    ControlWord word;
};

// Cuts RTF into tokens. Starts after the document's opening brace.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view data, std::size_t position) : data_(data), pos_(position) {}

    Token next();
    // The token next() gives next, without taking it.
    Token peek() const { return Tokenizer(*this).next(); }

    // Passes over the rest of the group the reader is in, nested groups,
    // escapes and \bin data included, up to and with its closing brace.
    void skip_group();

    // Passes over `count` bytes of \binN data, or what is left of them.
    void skip_binary(int count);

private:
    ControlWord control_word();
    bool hex_byte(unsigned char& byte);

    std::string_view data_;
    std::size_t pos_;
};

}  // namespace kx::rtf
