#include "engine/pattern_registry.h"

#include <gtest/gtest.h>
#include <random>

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

// The plain search of slots 1..count, kept beside the registry.
class PlainRegistry {
public:
    PlainRegistry() { slots_.fill(blank_pattern); }
    bool register_pattern(const Pattern& p) {
        if (count_ >= PatternRegistry::slot_count) {
            slots_.fill(blank_pattern);
            count_ = 1;
        }
        for (int i = 1; i <= count_; ++i)
            if (slots_[i] == p) return true;
        slots_[count_++] = p;
        return false;
    }
    void restart() { count_ = 1; }

private:
    std::array<Pattern, PatternRegistry::slot_count + 1> slots_{};
    int count_ = 1;
};

TEST(PatternRegistry, AnswersAsTheSearchOfItsSlots) {
    std::mt19937 rng(3);
    PatternRegistry registry;
    PlainRegistry plain;
    for (int step = 0; step < 20000; ++step) {
        if (rng() % 3000 == 0) {
            registry.restart();
            plain.restart();
        }
        // Few distinct values, so repeats and stale slots come up often.
        Pattern p = rng() % 50 == 0 ? blank_pattern : numbered(static_cast<int>(rng() % 1500));
        ASSERT_EQ(registry.register_pattern(p), plain.register_pattern(p)) << step;
    }
}

}  // namespace
}  // namespace kx
