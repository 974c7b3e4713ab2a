/*
 * Decodes pending bytes of one code page into UTF-8, and encodes single code points.
 */
#include "richtext/rtf_text_decoder.h"

#include "platform/utf8.h"

#include <algorithm>

namespace kx::rtf {

std::string TextDecoder::utf8_of(char32_t cp) {
    std::string utf8;
    append_utf8(utf8, cp);
    return utf8;
}

std::string TextDecoder::decode_bytes() {
    std::string utf8;
    decoder_.decode(code_page_, bytes_, utf8);
    bytes_.clear();
    // Decoded NUL characters are removed, so \'00 adds nothing.
    std::erase(utf8, '\0');
    return utf8;
}

}  // namespace kx::rtf
