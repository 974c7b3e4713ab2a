#include "autoerase/body_start.h"

#include "engine/message_format.h"
#include "engine/stamp_matcher.h"
#include "platform/io_error.h"

#include <string_view>

namespace kx {
namespace {

// The stamp's last "r>>>", CR LF and three header lines of 78 bytes.
constexpr std::uint64_t email_header_rest = 4 + 2 + 3 * format::line_bytes;
constexpr std::string_view rich_text_marker = "{\\rt";

}  // namespace

bool seek_first_body_pattern(ByteReader& reader, bool email_format) {
    if (!email_format) {
        reader.skip(format::maximum_body_offset);
        return false;
    }
    StampMatcher stamp(format::stamp_match_body);
    // The marker counts only as the four bytes "{\rt" together, the opening
    // of a rich-text document; the same characters scattered through mail
    // text (a brace in a signature, a backslash in a path) are no marker.
    // '{' stands only at the marker's start, so after a mismatch the match
    // starts over with the byte that broke it.
    std::size_t marker_seen = 0;
    for (;;) {
        if (reader.at_end()) throw IoError(io_code::read_beyond_end);
        std::uint8_t byte = reader.read_byte();
        if (marker_seen < rich_text_marker.size()) {
            if (byte == static_cast<std::uint8_t>(rich_text_marker[marker_seen]))
                ++marker_seen;
            else
                marker_seen = byte == static_cast<std::uint8_t>(rich_text_marker[0]) ? 1 : 0;
        }
        if (stamp.feed(byte)) break;
    }
    reader.skip(email_header_rest);
    return marker_seen == rich_text_marker.size();
}

}  // namespace kx
