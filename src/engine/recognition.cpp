/*
 * Decides what kind of message the request's input is. id_check searches the whole file for the
 * start stamp. If the stamp is found, it records the stamp's offset and the CR count before it,
 * copies the identity block and switches to the e-mail variant. Otherwise it switches to the
 * maximum variant and checks that the file opens with the 19 signature patterns. The variant's
 * band table must be built before check_signature decodes with it.
 */
#include "engine/recognition.h"

#include "engine/engine.h"
#include "engine/job_input.h"
#include "engine/message_format.h"
#include "engine/stamp_matcher.h"

namespace kx {
namespace {

void use_variant(Engine& engine, const format::Variant& variant) {
    engine.char_span = variant.char_span;
    engine.char_base = variant.char_base;
    engine.pattern_count = variant.pattern_count;
    // The bands are rebuilt after the parameters change, so decoding uses the new pattern_count.
    engine.bands.build(engine.pattern_count);
}

// Reads through the file looking for the start stamp; on a match leaves the
// reader just after the stamp's 29th character.
bool find_start_stamp(ByteReader& reader, std::uint64_t& lines_before, std::uint64_t& stamp_offset) {
    StampMatcher matcher(format::stamp_match_recognition);
    std::uint8_t chunk[16 * 1024];
    for (;;) {
        std::size_t got = reader.read_some(chunk, sizeof chunk);
        if (got == 0) return false;
        for (std::size_t i = 0; i < got; ++i) {
            // Counting runs before feed, but the stamp holds no CR, so the total is the CR bytes
            // before the stamp.
            if (chunk[i] == '\r') ++lines_before;
            if (matcher.feed(chunk[i])) {
                // position() lies after the whole chunk, so subtracting the bytes after i gives
                // the position after the matched byte. A 100-byte chunk ending at 1000 with a
                // match at i 40 gives 941, so the stamp starts at 912.
                std::uint64_t after = reader.position() - (got - i - 1);
                stamp_offset = after - format::stamp_match_recognition;
                reader.seek(after);
                return true;
            }
        }
    }
}

void check_signature(Engine& engine, ByteReader& reader) {
    for (std::size_t i = 0; i < format::signature.size(); ++i) {
        Pattern pattern{};
        bool whole = reader.read_some(pattern.data(), pattern.size()) == pattern.size();
        if (whole) {
            // Four bytes multiply to at most 255^4 = 4,228,250,625, which fits in 32 bits.
            std::uint32_t product = static_cast<std::uint32_t>(pattern[0]) * pattern[1] * pattern[2] * pattern[3];
            if (product > engine.bands.top()) {
                // Out of every band: noted, but the check goes on.
                engine.access_denied = 'Y';
                // Unlike a wrong code, this leaves recognised_flag at 'Y'.
                continue;
            }
        }
        auto code = whole ? engine.bands.decode(pattern.data()) : std::nullopt;
        auto expected = static_cast<std::uint8_t>(2 * static_cast<std::uint8_t>(format::signature[i]));
        // Fails on a short read, which gives no code, or on any pattern that does not decode to
        // the doubled signature character, e.g. 150 for 'K'.
        if (!code || *code != expected) {
            engine.access_denied = 'Y';
            engine.recognised_flag = 'N';
            return;
        }
    }
}

}  // namespace

void use_email_variant(Engine& engine) { use_variant(engine, format::email_variant); }
void use_maximum_variant(Engine& engine) { use_variant(engine, format::maximum_variant); }

void id_check(Engine& engine) {
    // The results are reset first, because Engine keeps the previous job's values.
    engine.email_format = 'N';
    engine.recognised_flag = 'Y';
    engine.lines_before_stamp = 0;
    engine.stamp_offset = 0;

    auto input = open_input(engine.request);
    ByteReader& reader = *input;
    if (find_start_stamp(reader, engine.lines_before_stamp, engine.stamp_offset)) {
        engine.email_format = 'Y';
        // The stamp's last '>', CR LF and the two password lines.
        reader.skip(1 + 2 + 2 * format::line_bytes);
        // From the stamp's first byte that is 29 + 159 = 188 bytes, the e-mail identity offset.
        engine.identity_copy.resize(format::identity_bytes);
        reader.read_exact(reinterpret_cast<std::uint8_t*>(engine.identity_copy.data()), format::identity_bytes);
        use_email_variant(engine);
        return;
    }

    use_maximum_variant(engine);
    // The stamp search has read through the whole file, so the signature is read again from byte
    // 0.
    reader.seek(0);
    check_signature(engine, reader);
}

}  // namespace kx
