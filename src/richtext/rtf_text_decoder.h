#pragma once

#include "richtext/rtf_code_pages.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx::rtf {

// Turns the encoded text of RTF into UTF-8: \'hh bytes in their code page,
// decoded together so that a double-byte character given as two \'hh
// holds, and \uN values, joining surrogate pairs. What it decodes goes to
// an `append(std::string_view)` the caller passes.
class TextDecoder {
public:
    // Whether a byte in `code_page` has to wait for what is pending to be
    // flushed first: a high surrogate, or bytes of another code page.
    bool flush_before_byte(int code_page) const {
        return high_surrogate_ != 0 || (!bytes_.empty() && code_page != code_page_);
    }

    void add_byte(unsigned char byte, int code_page) {
        code_page_ = code_page;
        bytes_ += static_cast<char>(byte);
    }

    // Decodes what is pending: a high surrogate without its low half as
    // U+FFFD, the bytes in their code page (\'00 is no character the
    // document can hold and is left out).
    template <class Append>
    void flush(Append&& append) {
        if (high_surrogate_ != 0) {
            high_surrogate_ = 0;
            append(replacement);
        }
        if (!bytes_.empty()) {
            std::string utf8 = decode_bytes();
            append(std::string_view(utf8));
        }
    }

    // \uN: a signed 16-bit value, characters above 32767 coming negative; a
    // high surrogate waits for the low half that should follow it.
    template <class Append>
    void add_unicode(int value, Append&& append) {
        char32_t unit = static_cast<char16_t>(static_cast<std::uint32_t>(value) & 0xFFFF);
        char16_t high = high_surrogate_;
        high_surrogate_ = 0;
        flush(append);
        if (unit >= 0xDC00 && unit <= 0xDFFF && high != 0) {
            append_code_point(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00), append);
        } else {
            if (high != 0) append(replacement);
            if (unit >= 0xD800 && unit <= 0xDBFF)
                high_surrogate_ = static_cast<char16_t>(unit);
            else if (unit != 0)
                append_code_point(unit, append);
        }
    }

private:
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";

    template <class Append>
    static void append_code_point(char32_t cp, Append&& append) {
        std::string utf8 = utf8_of(cp);
        append(std::string_view(utf8));
    }

    static std::string utf8_of(char32_t cp);
    std::string decode_bytes();

    std::string bytes_;
    int code_page_ = 0;
    char16_t high_surrogate_ = 0;
    CodePageDecoder decoder_;
};

}  // namespace kx::rtf
