#pragma once

#include "richtext/rich_document.h"

#include <string_view>

namespace kx {

// What the editor shows when it opens a file: its rich text when the bytes
// are RTF, otherwise the bytes as plain text in `plain_format`.
RichDocument load_document(std::string_view bytes, const CharFormat& plain_format = {});

}  // namespace kx
