#include "engine/band_table.h"
#include "engine/candidate_search.h"
#include "engine/candidate_search_paths.h"
#include "engine/lcg_jump.h"
#include "engine/message_format.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kx {
namespace {

SearchBand band_of(const format::Variant& variant, int code) {
    BandTable bands(variant.pattern_count);
    return {bands.low(code), bands.high(code), static_cast<std::uint32_t>(variant.char_base),
            static_cast<std::uint32_t>(variant.char_span)};
}

// Every product is in this band, so a search through it stops at the very
// next candidate.
SearchBand any_product(const format::Variant& variant) {
    return {0, std::numeric_limits<std::uint32_t>::max(), static_cast<std::uint32_t>(variant.char_base),
            static_cast<std::uint32_t>(variant.char_span)};
}

std::uint32_t product_of(const Pattern& p) {
    return static_cast<std::uint32_t>(p[0]) * p[1] * p[2] * p[3];
}

// The first e-mail code whose band can be searched in reasonable time; code 2
// has its own test.
constexpr int first_common_email_code = 3;

struct Case {
    const format::Variant* variant;
    int first_code;
};
const Case variants[] = {{&format::email_variant, first_common_email_code}, {&format::maximum_variant, 0}};

TEST(BandReachable, EmailCodesZeroAndOneHaveNoPattern) {
    EXPECT_FALSE(band_reachable(band_of(format::email_variant, 0)));
    EXPECT_FALSE(band_reachable(band_of(format::email_variant, 1)));
    EXPECT_TRUE(band_reachable(band_of(format::email_variant, 2)));
    EXPECT_TRUE(band_reachable(band_of(format::email_variant, 255)));
    for (int code = 0; code < 256; ++code) EXPECT_TRUE(band_reachable(band_of(format::maximum_variant, code)));
}

// The searches step the generator in long jumps; a jump must land where that
// many single steps land.
TEST(LcgJump, EqualsSingleSteps) {
    for (std::uint64_t steps : {0u, 1u, 2u, 7u, 8u, 64u, 128u, 1000u, 65'537u}) {
        for (std::uint32_t seed : {0u, 1u, 12'345u, 0xFFFF'FFFFu}) {
            std::uint32_t walked = seed;
            for (std::uint64_t i = 0; i < steps; ++i) walked = walked * lcg::multiplier + lcg::increment;
            EXPECT_EQ(lcg::jump(steps)(seed), walked) << steps << " steps from " << seed;
        }
    }
}

// ---------------------------------------------------------------------------
// Every implementation of the search against the plain one.

using search_paths::SearchPath;

// A search under test: find_candidate with the path this machine picks, or
// one path by itself.
struct SearchUnderTest {
    std::string name;
    search_paths::SearchFunction search;
    std::optional<SearchPath> path;  // none for find_candidate
};

// Names the search in a failure message.
void PrintTo(const SearchUnderTest& search, std::ostream* out) { *out << search.name; }

std::vector<SearchUnderTest> searches_under_test() {
    std::vector<SearchUnderTest> searches{{"chosen", find_candidate, std::nullopt}};
    for (SearchPath path : search_paths::every_path) {
        if (path == SearchPath::plain) continue;  // the reference
        searches.push_back({std::string(search_paths::name_of(path)), search_paths::function_of(path), path});
    }
    return searches;
}

class FastSearch : public ::testing::TestWithParam<SearchUnderTest> {
protected:
    void SetUp() override {
        const std::optional<SearchPath>& path = GetParam().path;
        if (path && !search_paths::available(*path))
            GTEST_SKIP() << GetParam().name << " cannot run on this machine";
    }

    // Searches from `seed` with the plain search and the path under test;
    // both must return the same pattern and leave the same seed.
    void expect_same_as_plain(std::uint32_t seed, const SearchBand& band, const std::string& what) {
        std::uint32_t plain_seed = seed, path_seed = seed;
        Pattern plain = find_candidate_plain(plain_seed, band);
        Pattern path = GetParam().search(path_seed, band);
        EXPECT_EQ(plain, path) << what << ", seed " << seed;
        EXPECT_EQ(plain_seed, path_seed) << what << ", seed " << seed;
    }
};

// The fast search must return the very candidate the plain one returns, and
// leave the seed at the same place, for every code of both variants.
TEST_P(FastSearch, EqualsPlainSearchForEveryCode) {
    std::mt19937 rng(2026);
    for (const Case& variant : variants) {
        for (int code = variant.first_code; code < 256; ++code) {
            SearchBand band = band_of(*variant.variant, code);
            for (int trial = 0; trial < 4; ++trial)
                expect_same_as_plain(static_cast<std::uint32_t>(rng()), band, "code " + std::to_string(code));
            if (HasFailure()) return;
        }
    }
}

// Seeds at the ends of the 32-bit range, where the generator wraps around.
TEST_P(FastSearch, EqualsPlainSearchFromSeedsAtTheWrapAround) {
    const std::uint32_t seeds[] = {0u, 1u, 0x7FFF'FFFFu, 0x8000'0000u, 0xFFFF'FFF8u, 0xFFFF'FFFEu, 0xFFFF'FFFFu};
    for (const Case& variant : variants) {
        for (int code = variant.first_code; code < 256; code += 5) {
            for (std::uint32_t seed : seeds)
                expect_same_as_plain(seed, band_of(*variant.variant, code), "code " + std::to_string(code));
        }
    }
}

// Bands built around the products of the first candidates from a seed, so
// that the first hit falls on candidate k for every k through several blocks
// of candidates searched side by side: the first lane, the last lane, the
// first candidate after a block, and blocks with several hits of which the
// earliest must win.
TEST_P(FastSearch, FirstHitInEveryPositionOfABlock) {
    constexpr int candidates = 80;
    for (const Case& variant : variants) {
        for (std::uint32_t start : {0x0BAD'CAFEu, 0xFFFF'FFF0u}) {
            std::vector<std::uint32_t> products;
            std::vector<std::uint32_t> seeds_after;
            std::uint32_t walk = start;
            for (int k = 0; k < candidates; ++k) {
                products.push_back(product_of(find_candidate_plain(walk, any_product(*variant.variant))));
                seeds_after.push_back(walk);
            }
            SearchBand band = any_product(*variant.variant);
            for (int k = 0; k < candidates; ++k) {
                const std::string what = "candidate " + std::to_string(k);
                // Only candidate k (or an earlier one of equal product) hits.
                band.low = band.high = products[k];
                expect_same_as_plain(start, band, what + " alone");
                // Candidate k and whatever lies between it and candidate k + 3.
                band.low = std::min(products[k], products[(k + 3) % candidates]);
                band.high = std::max(products[k], products[(k + 3) % candidates]);
                expect_same_as_plain(start, band, what + " among others");
            }
            // The first candidate's band holds every product: a hit straight away.
            std::uint32_t seed = start;
            GetParam().search(seed, any_product(*variant.variant));
            EXPECT_EQ(seed, seeds_after[0]);
        }
    }
}

// E-mail code 2: so few products of the e-mail bytes reach its band that a
// search walks about a million candidates, through many blocks and jumps.
TEST_P(FastSearch, EqualsPlainSearchForTheRareEmailCode2) {
    const SearchBand band = band_of(format::email_variant, 2);
    for (std::uint32_t seed : {0x5EED'0002u, 0xFFFF'FF00u}) expect_same_as_plain(seed, band, "e-mail code 2");
}

// Byte ranges the messages do not use, including ones whose bytes exceed
// 255: the search must still behave exactly as the plain one.
TEST_P(FastSearch, EqualsPlainSearchForOtherByteRanges) {
    struct OddBand {
        SearchBand band;
        const char* what;
    };
    const OddBand bands[] = {
        {{0, 0, 0, 256}, "a zero byte among bytes 0..255"},
        {{1, 1, 1, 1}, "one byte value only"},
        {{3'500'000'000u, 0xFFFF'FFFFu, 0, 256}, "products near the top of the 32-bit range"},
        {{100'000, 200'000, 0, 20}, "small bytes"},
        {{1'000'000, 2'000'000, 200, 100}, "bytes up to 299"},
        {{0, 0xFFFF'FFFFu, 300, 1000}, "bytes far above 255"},
    };
    std::mt19937 rng(99);
    for (const OddBand& odd : bands) {
        for (int trial = 0; trial < 8; ++trial)
            expect_same_as_plain(static_cast<std::uint32_t>(rng()), odd.band, odd.what);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, FastSearch, ::testing::ValuesIn(searches_under_test()),
                         [](const ::testing::TestParamInfo<SearchUnderTest>& info) { return info.param.name; });

}  // namespace
}  // namespace kx
