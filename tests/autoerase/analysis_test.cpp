/*
 * Checks the repeat counting of AnalysisWindow against a plain slot search, then runs whole
 * analyses through ReadingFixture. count_repeats_plainly keeps slots from index 1, searches up to
 * the window count and clears every slot at the 5250th pattern. The first test compares the two
 * counters over random, repeat-heavy, blank-bearing and clearing-crossing streams. pattern_number
 * supplies distinct patterns to the stream builders, and crafted plants chosen patterns into a
 * maximum-variant message. The fixture tests then read the boxes, texts and progress steps that
 * view records.
 */
#include "autoerase/analysis.h"
#include "autoerase/analysis_window.h"
#include "autoerase/message_texts.h"
#include "engine/message_format.h"
#include "support/reading_fixture.h"

#include <gtest/gtest.h>
#include <random>

namespace kx {
namespace {

// The analysis registry searched slot by slot: 5255 slots of four blanks,
// searched up to the window count, so unfilled slots take part.
std::uint64_t count_repeats_plainly(const std::vector<Pattern>& patterns) {
    // Slot 0 is never read or written, because filling uses ++filled and the search starts at 1;
    // that is why there is one slot beyond 5255. Slots past `filled` stay blank, so a blank
    // pattern finds a match among them on its first occurrence.
    std::vector<Pattern> slots(5256, blank_pattern);
    std::uint32_t window = 0, filled = 0;
    std::uint64_t repeats = 0;
    for (const Pattern& p : patterns) {
        ++window;
        bool repeated = false;
        // The search covers slots 1..window, not 1..filled. Repeats are not stored, so window runs
        // ahead of filled and the unfilled blank slots lie inside the range.
        for (std::uint32_t i = 1; i <= window; ++i) {
            if (slots[i] == p) {
                repeated = true;
                ++repeats;
                break;
            }
        }
        // Clearing happens only after the 5250th pattern has been searched. window restarts at 2
        // and filled at 0, so a pattern that was not a repeat is stored in slot 1, and the next
        // pattern searches slots 1..3.
        if (window == 5250) {
            std::fill(slots.begin(), slots.end(), blank_pattern);
            window = 2;
            filled = 0;
        }
        // Only patterns that were not repeats take a slot, so a repeat found at the clearing step
        // is not held afterwards.
        if (!repeated) slots[++filled] = p;
    }
    return repeats;
}

std::uint64_t count_repeats(const std::vector<Pattern>& patterns) {
    AnalysisWindow window;
    std::uint64_t repeats = 0;
    // Every pattern is fed to the same AnalysisWindow in order, and each true from add counts as
    // one repeat.
    for (const Pattern& p : patterns) repeats += window.add(p) ? 1 : 0;
    return repeats;
}

// Spreads n over three bytes in 14..213 with a fixed fourth byte, so each n below 8,000,000 gives
// its own pattern. Example: 40201 gives 15, 15, 15, 99.
Pattern pattern_number(std::uint32_t n) {
    return {static_cast<std::uint8_t>(14 + n % 200), static_cast<std::uint8_t>(14 + (n / 200) % 200),
            static_cast<std::uint8_t>(14 + n / 40000), 99};
}

TEST(AnalysisWindow, CountsAsTheSlotSearchDoes) {
    // The fixed seed keeps the random streams the same on every run.
    std::mt19937 rng(11);
    struct Case {
        const char* name;
        std::size_t length;
        std::uint32_t distinct;  // patterns drawn from this many
        int blank_every;         // 0: no blanks
    };
    // The longer streams reach the 5250 clearing point more than once, since after each clearing
    // the window counts on from 2. 'all equal' draws every pattern as pattern_number(0).
    for (const Case& c : {Case{"few repeats", 3000, 1'000'000, 0}, Case{"many repeats", 12000, 3000, 0},
                          Case{"across clearings", 20000, 6000, 0}, Case{"with blanks", 11000, 4000, 37},
                          Case{"all equal", 6000, 1, 0}, Case{"zeros", 6000, 2, 0}}) {
        std::vector<Pattern> patterns;
        for (std::size_t i = 0; i < c.length; ++i) {
            // i == 0 is a multiple as well, so a stream with blanks starts with a blank.
            if (c.blank_every != 0 && i % c.blank_every == 0) {
                patterns.push_back(blank_pattern);
            } else if (std::string(c.name) == "zeros") {
                patterns.push_back(i % 2 ? Pattern{0, 0, 0, 0} : pattern_number(1));
            } else {
                patterns.push_back(pattern_number(static_cast<std::uint32_t>(rng() % c.distinct)));
            }
        }
        // The case name is streamed so that a failure inside the loop shows which stream caused
        // it.
        EXPECT_EQ(count_repeats(patterns), count_repeats_plainly(patterns)) << c.name;
    }
}

TEST(AnalysisWindow, RepeatsAcrossAClearingAreNotCounted) {
    std::vector<Pattern> patterns;
    // Patterns 0..5249 are all distinct, so none of the first 5250 is counted.
    for (std::uint32_t n = 0; n < 5250; ++n) patterns.push_back(pattern_number(n));
    // Window cleared at the 5250th pattern: an earlier one is fresh again,
    // while the 5250th itself stays held.
    patterns.push_back(pattern_number(0));
    patterns.push_back(pattern_number(5249));
    EXPECT_EQ(count_repeats(patterns), 1u);
    EXPECT_EQ(count_repeats_plainly(patterns), 1u);
}

TEST(AnalysisWindow, BlankPatternRepeatsOnItsFirstOccurrence) {
    // A single blank counts as a repeat, as the unfilled blank slots of the plain search predict.
    EXPECT_EQ(count_repeats({blank_pattern}), 1u);
    // Three equal patterns give two repeats: the first takes a slot, and the next two find it.
    EXPECT_EQ(count_repeats({pattern_number(3), pattern_number(3), pattern_number(3)}), 2u);
}

TEST(RatioText, FourDecimals) {
    EXPECT_EQ(ratio_text(2, 50), "0.0400");
    // Four decimals with rounding: 1/26 = 0.03846... becomes 0.0385.
    EXPECT_EQ(ratio_text(1, 26), "0.0385");
    EXPECT_EQ(ratio_text(5, 100), "0.0500");
    // A zero second argument shows the first value itself, so 3 becomes 3.0000.
    EXPECT_EQ(ratio_text(3, 0), "3.0000");
}

// Whole-message tests built on ReadingFixture, which supplies encrypt, put, analyse and the
// recorded view.
class AnalysisTest : public test::ReadingFixture {
protected:
    // A maximum message of `n` body patterns, the i-th replaced by
    // `body[i]` where given.
    std::string crafted(std::size_t n, const std::map<std::size_t, Pattern>& body) {
        // Every body character is 'q' under a fixed phrase. The tests using this helper find no
        // repeats among the untouched patterns.
        std::string message = encrypt('M', std::string(n, 'q'), "phrase!");
        for (const auto& [index, pattern] : body) {
            // Each pattern takes four bytes, and each line of 19 patterns is followed by two more
            // bytes. Example: index 20 lies 80 + 2 = 82 bytes past format::maximum_body_offset,
            // and index 40 lies 160 + 4 = 164 bytes past it.
            std::size_t at = format::maximum_body_offset + 4 * index + 2 * (index / 19);
            message.replace(at, 4, reinterpret_cast<const char*>(pattern.data()), 4);
        }
        return put("crafted", message);
    }
};

TEST_F(AnalysisTest, NoRepeatsGivesTheInformationBoxOnly) {
    // "a short letter" has 14 characters, and one progress step per pattern gives the 14 steps
    // checked below.
    analyse(put("message", encrypt('E', "a short letter", "phrase!")));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].first, BoxKind::information);
    EXPECT_EQ(view.messages[0].second, text::no_repeats);
    EXPECT_TRUE(view.close_button);
    EXPECT_EQ(view.progress_steps, 14u);
}

TEST_F(AnalysisTest, TwoRepeatsInFiftyIsTooHigh) {
    Pattern p = pattern_number(7);
    // p stands at indexes 3, 20 and 40. The first is fresh and the other two are repeats, and 2/50
    // = 0.0400 brings in the too-high text.
    analyse(crafted(50, {{3, p}, {20, p}, {40, p}}));
    EXPECT_EQ(view.message_texts(),
              (std::vector<std::string>{text::repeats(2), text::estimated_chance("0.0400"), text::too_high}));
    // Pins the exact wording that text::repeats produces for a count of 2.
    EXPECT_EQ(view.messages[0].second, "there are 2 letter(s) with the same encrypted pattern.");
}

TEST_F(AnalysisTest, OneRepeatInTwentySixIsBelowTheWarning) {
    Pattern p = pattern_number(9);
    // Indexes 0 and 25 are the first and last of 26 patterns. The ratio 1/26 = 0.0385 stays below
    // the level that adds the too-high text.
    analyse(crafted(26, {{0, p}, {25, p}}));
    EXPECT_EQ(view.message_texts(), (std::vector<std::string>{text::repeats(1), text::estimated_chance("0.0385")}));
}

TEST_F(AnalysisTest, EmailMessageStopsAtTheLineBreakAfterItsBody) {
    std::string message = encrypt('E', "abc", "phrase!");
    // The header carries a rich-text marker, yet the message is read as email. Reading ends at the
    // line break after the body, so 'trailing text' adds no patterns and the steps stay at 3 for
    // 'abc'.
    analyse(put("mail", "Subject: {\\rtf?\r\n" + message + "trailing text"));
    EXPECT_EQ(view.message_texts(), std::vector<std::string>{text::no_repeats});
    EXPECT_EQ(view.progress_steps, 3u);
}

TEST_F(AnalysisTest, NotAMessageGetsOneWarning) {
    // For text with no message inside, the view gets one warning box, access denied and a close
    // button, and the engine's phrase flag stays 'N'.
    analyse(put("letter", "nothing here"));
    EXPECT_EQ(view.message_texts(), std::vector<std::string>{"This is not an KX-TRUX version 2.0 encrypted file or message."});
    EXPECT_EQ(view.messages[0].first, BoxKind::warning);
    EXPECT_TRUE(view.access_denied);
    EXPECT_TRUE(view.close_button);
    EXPECT_EQ(engine.phrase_ok, 'N');
}

TEST_F(AnalysisTest, AnalysisReadsTheSamePatternsAsTheDecryption) {
    // A rich-text container: 5 extra bytes after every full body line.
    std::string message = encrypt('E', std::string(45, 'z'), "phrase!");
    // The container opens with a rich-text marker before the message's own header bytes.
    std::string document = "{\\rtf1 " + message.substr(0, format::email_body_offset);
    std::size_t pos = format::email_body_offset;
    // 45 characters make two full lines of 19 plus a last line of 7, and only the two full lines
    // get the five bytes "\par " after them.
    for (int line = 0; line < 2; ++line, pos += format::line_bytes)
        document += message.substr(pos, format::line_bytes) + "\\par ";
    document += message.substr(pos);
    analyse(put("doc", document));
    // 45 steps and no repeats show that the inserted bytes were skipped and not read as patterns.
    EXPECT_EQ(view.progress_steps, 45u);
    EXPECT_EQ(view.message_texts(), std::vector<std::string>{text::no_repeats});
}

}  // namespace
}  // namespace kx
