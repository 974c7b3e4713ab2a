#pragma once

#include "richtext/rich_document.h"

#include <string>
#include <string_view>

namespace kx {

// Plain text as a document: UTF-8 when `bytes` is valid UTF-8 (a leading
// byte order mark is dropped), otherwise Windows-1252. Lines end at CR LF,
// LF or CR and each becomes a paragraph in `format`; an empty input is one
// empty paragraph.
RichDocument document_from_plain_text(std::string_view bytes, const CharFormat& format = {});

// A document's text as a plain-text file: UTF-8, lines ending in CR LF (the
// last paragraph has none), line breaks inside a paragraph as CR LF too.
std::string plain_text_file(const RichDocument& document);

}  // namespace kx
