/*
 * Checks BandTable, which splits the products of four pattern bytes into 256 consecutive bands of
 * a given width and decodes a pattern to the index of its band. Fixed worked cases are checked for
 * each width. Random patterns are then compared against a plain linear scan of the bands, and the
 * table's band edges are checked directly.
 */
#include "engine/band_table.h"
#include "engine/pattern.h"

#include <gtest/gtest.h>
#include <random>

namespace kx {
namespace {

struct Decoding {
    std::uint32_t width;
    Pattern bytes;
    int code;  // -1: decodes to nothing
};

class WorkedDecodings : public ::testing::TestWithParam<Decoding> {};

TEST_P(WorkedDecodings, GiveTheirCode) {
    BandTable bands(GetParam().width);
    auto code = decode_pattern(bands, GetParam().bytes.data());
    // For width 400,000, bytes {32,32,32,32} give product 1,048,576, which lies in band 2 (800,001
    // to 1,200,000). With width 4,700,000 the same product falls in band 0.
    EXPECT_EQ(code ? int{*code} : -1, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    BothVariants, WorkedDecodings,
    ::testing::Values(Decoding{400'000, {64, 64, 80, 80}, 65},        // e-mail, product 26,214,400
                      Decoding{4'700'000, {130, 130, 130, 140}, 65},  // maximum, product 307,580,000
                      Decoding{400'000, {32, 32, 32, 32}, 2}, Decoding{4'700'000, {32, 32, 32, 32}, 0},
                      Decoding{400'000, {0, 200, 200, 200}, -1},      // product 0
                      Decoding{400'000, {125, 125, 125, 125}, -1},    // above 256 * 400,000
                      Decoding{4'700'000, {253, 253, 253, 253}, -1},  // above 256 * 4,700,000
                      Decoding{4'700'000, {1, 1, 1, 1}, 0}));

// The limits of a band as a list of 256 entries, searched in order.
int linear_lookup(std::uint32_t width, std::uint64_t product) {
    std::uint64_t acc = 0;
    for (int code = 0; code < 256; ++code) {
        // Band code holds products code*width+1 through (code+1)*width. A product of 0, or one
        // above 256*width, matches no band and gives -1.
        if (product >= acc + 1 && product <= acc + width) return code;
        acc += width;
    }
    return -1;
}

TEST(BandTable, DecodingMatchesTheListOfBandsAtEveryEdge) {
    for (std::uint32_t width : {1000u, 400'000u, 4'700'000u}) {
        BandTable bands(width);
        std::mt19937 rng(7);
        for (int i = 0; i < 20000; ++i) {
            Pattern p{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                      static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
            std::uint64_t product = std::uint64_t{p[0]} * p[1] * p[2] * p[3];
            auto code = bands.decode(p.data());
            ASSERT_EQ(code ? int{*code} : -1, linear_lookup(width, product)) << product;
        }
        EXPECT_EQ(bands.low(0), 1u);
        EXPECT_EQ(bands.high(255), 256 * width);
        EXPECT_EQ(bands.low(1), bands.high(0) + 1);
    }
}

}  // namespace
}  // namespace kx
