/*
 * Checks phrase bytes for printable ASCII and converts typed UTF-8 phrases to Windows-1252 bytes.
 */
#include "engine/phrase_rules.h"

#include "platform/windows1252.h"

namespace kx::phrase {

bool printable_ascii(std::string_view phrase) {
    for (char ch : phrase) {
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 32 || byte > 126) return false;
    }
    // An empty phrase returns true.
    return true;
}

std::optional<std::string> keyed_bytes(const std::string& typed) { return to_windows1252(typed); }

}  // namespace kx::phrase
