#pragma once

#include <cstddef>
#include <string_view>

// Fixed texts and byte positions of an encrypted message.
namespace kx::format {

inline constexpr std::string_view start_stamp = "<<<KX-TRUX 2.0 do not alter>>>";
inline constexpr std::string_view end_stamp = "<<<KX-TRUX 2.0 end message do not alter>>>";
// First line of a maximum message: each character is written doubled.
inline constexpr std::string_view signature = "KX-TRS E/D ver2.0  ";
// Appended to a phrase shorter than 39 characters before the password block
// is written; its first byte (254) marks where the phrase ends.
inline constexpr std::string_view pad = "\xFE"
                                        "739102k4728391027364519283746501928374655";
inline constexpr std::size_t pad_below_length = 39;

inline constexpr std::size_t patterns_per_line = 19;
inline constexpr std::size_t pattern_bytes = 4;
inline constexpr std::size_t line_bytes = patterns_per_line * pattern_bytes + 2;  // with CR LF
inline constexpr std::size_t password_patterns = 38;
inline constexpr std::size_t identity_patterns = 19;
inline constexpr std::size_t identity_bytes = identity_patterns * pattern_bytes;
inline constexpr std::size_t identity_key_bytes = 72;  // the 18 random letter patterns

// What a reader matches to find an e-mail message: the stamp without its
// final '>' (recognition) or without "r>>>" (the body readers).
inline constexpr std::size_t stamp_match_recognition = 29;
inline constexpr std::size_t stamp_match_body = 26;

// Offsets from the start stamp's first byte (e-mail) or from byte 0 (maximum).
inline constexpr std::size_t email_password_offset = 32;
inline constexpr std::size_t email_identity_offset = 188;
inline constexpr std::size_t email_body_offset = 266;
inline constexpr std::size_t maximum_password_offset = 78;
inline constexpr std::size_t maximum_identity_offset = 234;
inline constexpr std::size_t maximum_body_offset = 312;

// Byte ranges and band widths of the two variants.
struct Variant {
    int char_base;
    int char_span;
    unsigned pattern_count;
};
inline constexpr Variant email_variant{32, 94, 400'000};
inline constexpr Variant maximum_variant{14, 240, 4'700'000};

static_assert(start_stamp.size() == 30);
static_assert(end_stamp.size() == 42);
static_assert(signature.size() == patterns_per_line);
static_assert(pad.size() == 42);

}  // namespace kx::format
