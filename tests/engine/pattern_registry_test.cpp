#include "engine/pattern_registry.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

Pattern numbered(int n) {
    return {static_cast<std::uint8_t>(100 + n % 100), static_cast<std::uint8_t>(100 + n / 100), 50, 60};
}

TEST(PatternRegistry, RefusesARepeatWithinTheWindow) {
    PatternRegistry registry;
    EXPECT_FALSE(registry.register_pattern(numbered(1)));
    EXPECT_FALSE(registry.register_pattern(numbered(2)));
    EXPECT_TRUE(registry.register_pattern(numbered(1)));
    EXPECT_EQ(registry.count(), 3);
}

TEST(PatternRegistry, HoldsAWindowOf1003Patterns) {
    PatternRegistry registry;
    for (int n = 1; n <= 1002; ++n) ASSERT_FALSE(registry.register_pattern(numbered(n))) << n;
    EXPECT_TRUE(registry.register_pattern(numbered(1)));
    EXPECT_FALSE(registry.register_pattern(numbered(1003)));
    EXPECT_EQ(registry.count(), 1004);
    // The full registry is cleared before the next comparison.
    EXPECT_FALSE(registry.register_pattern(numbered(1)));
    EXPECT_EQ(registry.count(), 2);
    EXPECT_EQ(registry.slot(1), numbered(1));
    EXPECT_EQ(registry.slot(2), blank_pattern);
}

TEST(PatternRegistry, FourBlanksAreRefusedWhileTheNextSlotIsBlank) {
    PatternRegistry registry;
    EXPECT_TRUE(registry.register_pattern(blank_pattern));
    EXPECT_FALSE(registry.register_pattern(numbered(1)));
    // Slot 2 still holds its blanks and takes part in the comparison.
    EXPECT_TRUE(registry.register_pattern(blank_pattern));
}

TEST(PatternRegistry, RestartKeepsOldSlotsUntilOverwritten) {
    PatternRegistry registry;
    registry.register_pattern(numbered(1));
    registry.register_pattern(numbered(2));
    registry.restart();
    EXPECT_EQ(registry.count(), 1);
    // Slot 1, about to be filled, still holds pattern 1.
    EXPECT_TRUE(registry.register_pattern(numbered(1)));
    // Slot 2 lies beyond the count and is not compared.
    EXPECT_FALSE(registry.register_pattern(numbered(2)));
    EXPECT_EQ(registry.slot(1), numbered(2));
}

}  // namespace
}  // namespace kx
