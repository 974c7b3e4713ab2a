#include "engine/band_table.h"
#include "engine/candidate_search.h"
#include "engine/message_format.h"

#include <gtest/gtest.h>
#include <random>

namespace kx {
namespace {

SearchBand band_of(const format::Variant& variant, int code) {
    BandTable bands(variant.pattern_count);
    return {bands.low(code), bands.high(code), static_cast<std::uint32_t>(variant.char_base),
            static_cast<std::uint32_t>(variant.char_span)};
}

TEST(BandReachable, EmailCodesZeroAndOneHaveNoPattern) {
    EXPECT_FALSE(band_reachable(band_of(format::email_variant, 0)));
    EXPECT_FALSE(band_reachable(band_of(format::email_variant, 1)));
    EXPECT_TRUE(band_reachable(band_of(format::email_variant, 2)));
    EXPECT_TRUE(band_reachable(band_of(format::email_variant, 255)));
    for (int code = 0; code < 256; ++code) EXPECT_TRUE(band_reachable(band_of(format::maximum_variant, code)));
}

// The fast search must return the very candidate the plain one returns, and
// leave the seed at the same place.
TEST(FindCandidate, FastSearchEqualsPlainSearch) {
    std::mt19937 rng(2026);
    for (const auto& variant : {format::email_variant, format::maximum_variant}) {
        int first = variant.char_base == format::email_variant.char_base ? 3 : 0;
        for (int code = first; code < 256; ++code) {
            SearchBand band = band_of(variant, code);
            for (int trial = 0; trial < 4; ++trial) {
                std::uint32_t seed = static_cast<std::uint32_t>(rng());
                std::uint32_t plain_seed = seed, fast_seed = seed;
                Pattern plain = find_candidate_plain(plain_seed, band);
                Pattern fast = find_candidate(fast_seed, band);
                ASSERT_EQ(plain, fast) << "code " << code << " seed " << seed;
                ASSERT_EQ(plain_seed, fast_seed) << "code " << code << " seed " << seed;
            }
        }
    }
}

}  // namespace
}  // namespace kx
