#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kx::rtf {

// Reads the code point at `pos` of UTF-8 text and moves past it; a byte
// that starts no well-formed sequence reads as U+FFFD and is passed alone.
char32_t next_code_point(std::string_view text, std::size_t& pos);

// The Windows code page of an RTF \fcharset number; 0 for ANSI, default and
// unknown character sets, which take the document's code page.
int code_page_of_charset(int charset);

// Turns bytes of a Windows code page into UTF-8. Single-byte code pages come
// from tables; the East Asian double-byte ones (932, 936, 949, 950, 1361)
// go through the C library's iconv. Unknown code pages are read as
// Windows-1252; bytes a code page leaves unassigned become U+FFFD.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;
    ~CodePageDecoder();

    void decode(int code_page, std::string_view bytes, std::string& out);

private:
    void decode_double_byte(int code_page, std::string_view bytes, std::string& out);

    // iconv handles by code page, opened on first use; nullptr marks one
    // the C library does not have.
    std::map<int, void*> converters_;
};

}  // namespace kx::rtf
