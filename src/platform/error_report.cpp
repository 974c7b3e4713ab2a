/*
 * Finishes an error text with '.', comparing its last byte as unsigned; an empty text stays empty.
 */
#include "platform/error_report.h"

namespace kx {

std::string application_error_text(const std::string& text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + ".";
    return text;
}

}  // namespace kx
