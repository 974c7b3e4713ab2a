/*
 * Tests hide_it, which turns a code into a four-byte pattern that engine.bands.decode reads back,
 * under the maximum and email variants. Each test picks the variant first, because that call sets
 * the bands and the char_base/char_span range that every pattern byte must fall in. Mode 'N' only
 * registers the pattern, while mode 'M' also writes it to engine.output and advances line_counter,
 * starting a new line after 19 patterns.
 */
#include "engine/engine.h"
#include "engine/message_format.h"
#include "engine/pattern_encoder.h"
#include "engine/recognition.h"
#include "platform/file_ops.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <set>

namespace kx {
namespace {

class PatternEncoderTest : public ::testing::Test {
protected:
    // A clock that never moves: every search goes on from the last one.
    Random random{[] { return 1000u; }};
    Engine engine{random};
    test::TempFolder folder;

    // Checks every byte against the half-open range [char_base, char_base + char_span) of the
    // variant set by the calling test.
    void expect_in_range(const Pattern& p) {
        for (std::uint8_t byte : p) {
            EXPECT_GE(byte, engine.char_base);
            EXPECT_LT(byte, engine.char_base + engine.char_span);
        }
    }
};

TEST_F(PatternEncoderTest, EveryMaximumCodeRoundTripsInRange) {
    use_maximum_variant(engine);
    for (int code = 0; code < 256; ++code) {
        Pattern p = hide_it(engine, code, 'N');
        EXPECT_EQ(engine.bands.decode(p.data()), code);
        expect_in_range(p);
    }
}

// Email codes 0 and 1 are left out here because hide_it refuses them, as the next test shows.
TEST_F(PatternEncoderTest, EmailCodesFromTwoUpRoundTripInRange) {
    use_email_variant(engine);
    for (int code = 2; code < 256; ++code) {
        Pattern p = hide_it(engine, code, 'N');
        EXPECT_EQ(engine.bands.decode(p.data()), code);
        expect_in_range(p);
    }
}

TEST_F(PatternEncoderTest, EmailCodesWithoutPatternAreRefused) {
    use_email_variant(engine);
    EXPECT_THROW(hide_it(engine, 0, 'N'), NoPatternError);
    EXPECT_THROW(hide_it(engine, 1, 'N'), NoPatternError);
}

TEST_F(PatternEncoderTest, RepeatedCodesGiveFreshPatternsWithoutWaitingForTheClock) {
    use_email_variant(engine);
    std::set<std::uint32_t> seen;
    // The clock never moves, so 500 distinct packed patterns show that each search takes fresh
    // draws from the generator rather than reseeding from the clock.
    for (int i = 0; i < 500; ++i) seen.insert(pack(hide_it(engine, 'e', 'N')));
    EXPECT_EQ(seen.size(), 500u);
    // Code 2 has only 70 patterns, found about once in a million candidates.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine.bands.decode(hide_it(engine, 2, 'N').data()), 2);
}

TEST_F(PatternEncoderTest, ComputeOnlyModeRegistersButWritesNothing) {
    use_maximum_variant(engine);
    // A line_counter that stays at 7 proves that mode 'N' wrote nothing.
    engine.line_counter = 7;
    int count_before = engine.registry.count();
    Pattern p = hide_it(engine, 'A', 'N');
    EXPECT_EQ(engine.line_counter, 7);
    EXPECT_EQ(engine.registry.count(), count_before + 1);
    EXPECT_EQ(engine.registry.slot(count_before), p);
}

TEST_F(PatternEncoderTest, NineteenPatternsMakeALineAndTheTwentiethStartsTheNext) {
    use_maximum_variant(engine);
    std::string path = folder.file("out");
    engine.output = std::make_unique<ReplacingWriter>(path);
    engine.line_counter = 1;
    for (int i = 0; i < 20; ++i) hide_it(engine, 'x', 'M');
    // The output is read only after commit.
    engine.output->commit();
    std::string written = read_file(path);
    // 19 patterns of 4 bytes fill 76 bytes, then "\r\n", then the 20th pattern's 4 bytes: 82 in
    // all.
    ASSERT_EQ(written.size(), 76u + 2 + 4);
    EXPECT_EQ(written.substr(76, 2), "\r\n");
    EXPECT_EQ(written.find('\r'), 76u);
    EXPECT_EQ(engine.line_counter, 2);
}

TEST_F(PatternEncoderTest, ALineCounterAbove19StartsANewLine) {
    use_maximum_variant(engine);
    std::string path = folder.file("out");
    engine.output = std::make_unique<ReplacingWriter>(path);
    // Any value above 19 counts as a full line, so one pattern leaves the counter at 2, as after
    // the 20th pattern in the test above.
    engine.line_counter = 25;
    hide_it(engine, 'x', 'M');
    EXPECT_EQ(engine.line_counter, 2);
}

}  // namespace
}  // namespace kx
