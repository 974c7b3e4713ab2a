/*
 * The RTF reader is tried first; only bytes it returns no document for are read as plain text in
 * plain_format.
 */
#include "richtext/load_document.h"

#include "richtext/plain_text.h"
#include "richtext/rtf_reader.h"

namespace kx {

RichDocument load_document(std::string_view bytes, const CharFormat& plain_format) {
    if (auto rich = read_rtf(bytes)) return std::move(*rich);
    return document_from_plain_text(bytes, plain_format);
}

}  // namespace kx
