/*
 * Tests Random and the plain candidate search. draw steps the state as state * 134775813 + 1 mod
 * 2^32 and returns (state * n) >> 32. seed_from_clock replaces the state only when the clock
 * reading differs from the last one. find_candidate_plain takes a state by reference and leaves it
 * just after the draws its search used.
 */
#include "engine/candidate_search.h"
#include "engine/random.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(Random, DrawFollowsTheGenerator) {
    Random random([] { return 0u; });
    random.set_state(0);
    // From state 0 the next state is 1, and 1 * 1000 >> 32 is 0.
    EXPECT_EQ(random.draw(1000), 0u);  // seed 1
    EXPECT_EQ(random.state(), 1u);
    random.draw(10);
    // 1 * 134775813 + 1 = 134775814.
    EXPECT_EQ(random.state(), 134'775'814u);
    random.set_state(0xFFFFFFFFu);
    // seed := 0xFFFFFFFF * 134775813 + 1 mod 2^32, result := seed * n div 2^32
    std::uint32_t next = 0xFFFFFFFFu * 134'775'813u + 1u;
    EXPECT_EQ(random.draw(240), static_cast<std::uint32_t>((std::uint64_t{next} * 240) >> 32));
}

TEST(Random, SeedingFromTheSameReadingLeavesTheGeneratorWhereItIs) {
    // A different reading does replace the state, as the last lines show.
    std::uint32_t now = 45'296'789;  // 12:34:56.789
    Random random([&] { return now; });
    random.seed_from_clock();
    EXPECT_EQ(random.state(), 45'296'789u);
    random.draw(5);
    std::uint32_t moved = random.state();
    random.seed_from_clock();
    EXPECT_EQ(random.state(), moved);
    now = 45'296'790;
    random.seed_from_clock();
    EXPECT_EQ(random.state(), 45'296'790u);
}

TEST(Random, CandidatesUseEverySecondDraw) {
    const std::uint32_t seed = 12'345'678;
    Random random([] { return 0u; });
    random.set_state(seed);
    std::vector<std::uint32_t> draws;
    // Draws alternate between bound 32000 at even indices and bound 240 at odd ones, each shifted
    // by 14, so the odd ones lie in 14..253.
    for (int i = 0; i < 16; ++i) draws.push_back(14 + random.draw(i % 2 == 0 ? 32000 : 240));

    // A band that takes every product, and one that refuses the first candidate.
    SearchBand everything{0, 0xFFFFFFFFu, 14, 240};
    std::uint32_t state = seed;
    // The first candidate's bytes are draws 1, 3, 5 and 7; the even draws are used up but never
    // appear in the pattern.
    EXPECT_EQ(find_candidate_plain(state, everything), (Pattern{static_cast<std::uint8_t>(draws[1]),
                                                                static_cast<std::uint8_t>(draws[3]),
                                                                static_cast<std::uint8_t>(draws[5]),
                                                                static_cast<std::uint8_t>(draws[7])}));
    Random after(random);
    after.set_state(seed);
    // One candidate used eight draws, so the state must match eight draws from the seed.
    for (int i = 0; i < 8; ++i) after.draw(1);
    EXPECT_EQ(state, after.state());

    std::uint32_t first_product = draws[1] * draws[3] * draws[5] * draws[7];
    std::uint32_t second_product = draws[9] * draws[11] * draws[13] * draws[15];
    // Equal products would let second_only accept the first candidate, and the test would no
    // longer cover a refusal.
    ASSERT_NE(first_product, second_product);
    SearchBand second_only{second_product, second_product, 14, 240};
    state = seed;
    EXPECT_EQ(find_candidate_plain(state, second_only), (Pattern{static_cast<std::uint8_t>(draws[9]),
                                                                 static_cast<std::uint8_t>(draws[11]),
                                                                 static_cast<std::uint8_t>(draws[13]),
                                                                 static_cast<std::uint8_t>(draws[15])}));
    // After one refusal and one success, the search has used all 16 draws.
    EXPECT_EQ(state, random.state());
}

}  // namespace
}  // namespace kx
