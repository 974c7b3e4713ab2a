#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kx::rtf {

// Reads the code point at `pos` of UTF-8 text and moves past it; a byte
// that starts no well-formed sequence reads as U+FFFD and is passed alone.
char32_t next_code_point(std::string_view text, std::size_t& pos);

// The code page of a symbol font (\fcharset2), Windows' CP_SYMBOL: the
// font's code b is U+F000 + b, in the private-use area.
constexpr int symbol_code_page = 42;

// The Windows code page of an RTF \fcharsetN: 1252 for ANSI (0), the Mac
// code pages for the Mac character sets the decoder reads (77..81, 88, 89),
// symbol_code_page for symbol fonts (2); 0 for the default character set
// (1) and unknown ones, which take the document's code page.
int code_page_of_charset(int charset);

// Turns bytes of a Windows code page into UTF-8. Single-byte code pages come
// from tables; the East Asian double-byte ones (932, 936, 949, 950, 1361)
// and the Mac code pages but Mac Roman (10001, 10002, 10003, 10007, 10008,
// 10017, 10029) go through the C library's iconv. Unknown code pages are
// read as Windows-1252; bytes a code page leaves unassigned become U+FFFD.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;
    ~CodePageDecoder();

    void decode(int code_page, std::string_view bytes, std::string& out);

private:
    void decode_with_iconv(int code_page, std::string_view bytes, std::string& out);

    // iconv handles by code page, opened on first use; nullptr marks one
    // the C library does not have.
    std::map<int, void*> converters_;
};

}  // namespace kx::rtf
