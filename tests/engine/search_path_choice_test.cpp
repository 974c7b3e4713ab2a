// Which search path find_candidate runs, and that the choice never shows in
// a message: with the same clock every path writes the same bytes.
#include "engine/candidate_search_paths.h"
#include "engine/engine.h"
#include "engine/job_driver.h"
#include "engine/random.h"
#include "platform/file_ops.h"
#include "support/recording_job_view.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <string>

namespace kx {

namespace search_paths {
// Names the path in a failure message.
void PrintTo(SearchPath path, std::ostream* out) { *out << name_of(path); }
}  // namespace search_paths

namespace {

using search_paths::SearchPath;

TEST(SearchPathNames, EveryPathIsFoundByItsName) {
    for (SearchPath path : search_paths::every_path)
        EXPECT_EQ(search_paths::path_named(search_paths::name_of(path)), path) << search_paths::name_of(path);
    for (const char* unknown : {"", "AVX2", "avx-512", "avx512 ", "sse2", "fast"})
        EXPECT_FALSE(search_paths::path_named(unknown).has_value()) << '"' << unknown << '"';
}

TEST(SearchPathChoice, PlainAndPortableRunEverywhere) {
    EXPECT_TRUE(search_paths::available(SearchPath::plain));
    EXPECT_TRUE(search_paths::available(SearchPath::portable));
    EXPECT_TRUE(search_paths::available(search_paths::best_available()));
    EXPECT_NE(search_paths::best_available(), SearchPath::plain);
}

// Makes find_candidate use the path a test asks for and gives the previous
// one back afterwards, so that the other tests run with the usual choice.
class SearchPathFixture : public ::testing::Test {
protected:
    void TearDown() override { search_paths::use_path(before_); }

private:
    SearchPath before_ = search_paths::current_path();
};

using SearchPathUse = SearchPathFixture;

TEST_F(SearchPathUse, TakesAPathThisMachineRunsAndRefusesOneItDoesNot) {
    for (SearchPath path : search_paths::every_path) {
        const SearchPath current = search_paths::current_path();
        if (search_paths::available(path)) {
            EXPECT_TRUE(search_paths::use_path(path)) << search_paths::name_of(path);
            EXPECT_EQ(search_paths::current_path(), path);
        } else {
            EXPECT_FALSE(search_paths::use_path(path)) << search_paths::name_of(path);
            EXPECT_EQ(search_paths::current_path(), current);
        }
    }
}

// ---------------------------------------------------------------------------
// Whole messages.

std::string text_message(std::size_t size) {
    static const char* const words[] = {"Dear", "Ann,", "the", "keys", "are", "under", "the", "mat.", "Back",
                                        "on", "Monday", "at", "10:30;", "call", "me", "(or", "Bob)!"};
    std::mt19937 rng(17);
    std::string text;
    while (text.size() < size) {
        text += words[rng() % std::size(words)];
        text += rng() % 9 == 0 ? "\r\n" : " ";
    }
    text.resize(size);
    return text;
}

std::string random_bytes(std::size_t size) {
    std::mt19937 rng(18);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(rng() & 0xFF);
    return bytes;
}

struct MessageCase {
    const char* what;
    char mode;
    std::string plaintext;
};

// Bodies long enough to fill the pattern registry (1003 patterns) twice.
const MessageCase message_cases[] = {
    {"e-mail text", 'E', text_message(2500)},
    {"maximum, random bytes", 'M', random_bytes(2500)},
    {"maximum, zero bytes", 'M', std::string(2500, '\0')},
};

// A clock that always shows one reading, so that each search goes on from
// where the last one left the generator; and one that moves on every third
// reading, so that searches also start afresh from new seeds.
struct ClockCase {
    const char* what;
    Random::Clock (*make)();
};
const ClockCase clock_cases[] = {
    {"one clock reading", [] { return Random::Clock([] { return 45'296'789u; }); }},
    {"a moving clock",
     [] {
         return Random::Clock([reads = std::uint32_t{0}]() mutable { return 45'296'789u + reads++ / 3; });
     }},
};

class MessagesOfEveryPath : public SearchPathFixture, public ::testing::WithParamInterface<SearchPath> {
protected:
    void SetUp() override {
        if (!search_paths::available(GetParam()))
            GTEST_SKIP() << search_paths::name_of(GetParam()) << " cannot run on this machine";
    }

    // The message find_candidate writes with `path` for `plaintext`, seeded
    // from `clock`.
    static std::string encrypt(SearchPath path, const MessageCase& message, const ClockCase& clock) {
        search_paths::use_path(path);
        Random random(clock.make());
        Engine engine{random};
        test::TempFolder folder;
        test::RecordingJobView view;
        write_file(folder.file("plain"), message.plaintext);
        engine.request.mode = message.mode;
        engine.request.input_path = folder.file("plain");
        engine.request.output_path = folder.file("message");
        engine.request.output_name = "message";
        engine.request.phrase = "Tr4vel-Light";
        engine.request.erase_char = '3';
        run_job(engine, view);
        EXPECT_TRUE(view.close_button) << message.what;
        EXPECT_TRUE(view.messages.empty()) << message.what;
        return read_file(folder.file("message"));
    }
};

TEST_P(MessagesOfEveryPath, AreTheBytesThePlainSearchWrites) {
    for (const MessageCase& message : message_cases) {
        for (const ClockCase& clock : clock_cases) {
            const std::string plain = encrypt(SearchPath::plain, message, clock);
            const std::string path = encrypt(GetParam(), message, clock);
            ASSERT_GT(plain.size(), 4 * message.plaintext.size()) << message.what << ", " << clock.what;
            EXPECT_TRUE(path == plain) << message.what << ", " << clock.what << ": the messages differ";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MessagesOfEveryPath,
                         ::testing::Values(SearchPath::portable, SearchPath::avx2, SearchPath::avx512),
                         [](const ::testing::TestParamInfo<SearchPath>& info) {
                             return std::string(search_paths::name_of(info.param));
                         });

}  // namespace
}  // namespace kx
