// Speed of the cipher engine: the candidate search on its own, each
// implementation side by side over the same searches, and whole encryption
// jobs through run_job.

#include "engine/band_table.h"
#include "engine/candidate_search.h"
#include "engine/candidate_search_paths.h"
#include "engine/engine.h"
#include "engine/job_driver.h"
#include "engine/message_format.h"
#include "engine/random.h"
#include "platform/file_ops.h"
#include "platform/scratch_folder.h"
#include "silent_view.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t megabyte = 1 << 20;
const std::string phrase = "Tr4vel-Light";  // 12 printable characters

// English-like text: words, blanks, punctuation and CR LF line ends, only
// the bytes 32..126, 13 and 10.
std::string english_like_text(std::size_t size, std::uint32_t seed) {
    static const char* const words[] = {
        "the", "of", "and", "to", "a", "in", "is", "it", "you", "that", "he", "was", "for", "on", "are", "with",
        "as", "I", "his", "they", "be", "at", "one", "have", "this", "from", "or", "had", "by", "word", "but",
        "what", "some", "we", "can", "out", "other", "were", "all", "there", "when", "up", "use", "your", "how",
        "said", "an", "each", "she", "which", "do", "their", "time", "if", "will", "way", "about", "many",
        "then", "them", "write", "would", "like", "so", "these", "her", "long", "make", "thing", "see", "him",
        "two", "has", "look", "more", "day", "could", "go", "come", "did", "number", "sound", "no", "most",
        "people", "my", "over", "know", "water", "than", "call", "first", "who", "may", "down", "side", "been",
        "now", "find", "Monday", "London", "Mr.", "encryption", "message", "2024", "42"};
    static const char* const marks[] = {",", ".", ";", ":", "!", "?", " -", "'s", "\"", ")"};
    std::mt19937 rng(seed);
    std::string text;
    text.reserve(size + 16);
    std::size_t line_start = 0;
    while (text.size() < size) {
        text += words[rng() % std::size(words)];
        if (rng() % 6 == 0) text += marks[rng() % std::size(marks)];
        if (text.size() - line_start > 64) {
            text += "\r\n";
            line_start = text.size();
        } else {
            text += ' ';
        }
    }
    text.resize(size);
    return text;
}

std::string random_bytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(rng() & 0xFF);
    return bytes;
}

// ---------------------------------------------------------------------------
// (a) The candidate search alone.

using SearchFunction = kx::Pattern (*)(std::uint32_t&, const kx::SearchBand&);

kx::SearchBand band_of(const kx::format::Variant& variant, int code) {
    kx::BandTable bands(variant.pattern_count);
    return {bands.low(code), bands.high(code), static_cast<std::uint32_t>(variant.char_base),
            static_cast<std::uint32_t>(variant.char_span)};
}

// The bands a job searches, in the order it searches them: each message byte
// plus the phrase byte under it, as the body encoding keys them.
std::vector<kx::SearchBand> job_bands(const kx::format::Variant& variant, const std::string& message) {
    std::vector<kx::SearchBand> bands;
    bands.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        auto code = static_cast<std::uint8_t>(message[i] + phrase[i % phrase.size()]);
        bands.push_back(band_of(variant, code));
    }
    return bands;
}

// How many candidates the searches from `seed` through `bands` look at:
// every candidate is eight generator steps, so the steps from one search's
// start seed to its end seed count them.
std::uint64_t candidates_walked(std::uint32_t seed, const std::vector<kx::SearchBand>& bands) {
    std::uint64_t candidates = 0;
    for (const kx::SearchBand& band : bands) {
        std::uint32_t end = seed;
        kx::find_candidate_plain(end, band);
        for (std::uint32_t walk = seed; walk != end; ++candidates)
            for (int step = 0; step < 8; ++step) walk = walk * kx::Random::multiplier + 1u;
        seed = end;
    }
    return candidates;
}

constexpr std::uint32_t search_start_seed = 31'415'926u;

void run_searches(benchmark::State& state, SearchFunction search, const std::vector<kx::SearchBand>& bands) {
    std::uint64_t candidates = candidates_walked(search_start_seed, bands);
    for (auto _ : state) {
        std::uint32_t seed = search_start_seed;
        for (const kx::SearchBand& band : bands) {
            kx::Pattern pattern = search(seed, band);
            benchmark::DoNotOptimize(pattern);
        }
        benchmark::DoNotOptimize(seed);
    }
    // Bytes: message bytes encoded (one pattern each); items: candidates tried.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bands.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * candidates));
    state.counters["candidates/search"] = static_cast<double>(candidates) / static_cast<double>(bands.size());
}

bool skip_without_avx2(benchmark::State& state, SearchFunction search) {
    if (search == kx::search_paths::find_candidate_avx2 && !kx::search_paths::avx2_available()) {
        state.SkipWithError("this CPU has no AVX2");
        return true;
    }
    return false;
}

// E-mail searches for 2,000 bytes of English-like text.
void BM_SearchEmailText(benchmark::State& state, SearchFunction search) {
    if (skip_without_avx2(state, search)) return;
    static const std::vector<kx::SearchBand> bands =
        job_bands(kx::format::email_variant, english_like_text(2000, 7));
    run_searches(state, search, bands);
}

// Maximum searches for 2,000 random bytes: every code about equally often.
void BM_SearchMaximumRandom(benchmark::State& state, SearchFunction search) {
    if (skip_without_avx2(state, search)) return;
    static const std::vector<kx::SearchBand> bands = job_bands(kx::format::maximum_variant, random_bytes(2000, 8));
    run_searches(state, search, bands);
}

// E-mail code 2: only a few products of the e-mail bytes reach its band,
// so one search walks about a million candidates.
void BM_SearchEmailCode2(benchmark::State& state, SearchFunction search) {
    if (skip_without_avx2(state, search)) return;
    static const std::vector<kx::SearchBand> bands(4, band_of(kx::format::email_variant, 2));
    run_searches(state, search, bands);
}

#define KX_SEARCH_BENCHMARKS(name)                                                                 \
    BENCHMARK_CAPTURE(name, plain, kx::find_candidate_plain);                                      \
    BENCHMARK_CAPTURE(name, portable, kx::search_paths::find_candidate_portable);                  \
    BENCHMARK_CAPTURE(name, avx2, kx::search_paths::find_candidate_avx2);                          \
    BENCHMARK_CAPTURE(name, chosen, kx::find_candidate)

KX_SEARCH_BENCHMARKS(BM_SearchEmailText);
KX_SEARCH_BENCHMARKS(BM_SearchMaximumRandom);
KX_SEARCH_BENCHMARKS(BM_SearchEmailCode2)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// (b) Whole encryption jobs.

void run_encryption_jobs(benchmark::State& state, char mode, const std::string& plaintext) {
    kx::ScratchFolder folder;
    kx::write_file(folder.file("plain"), plaintext);
    kx::Random random;
    kx::Engine engine{random};
    kx::bench::SilentView view;
    engine.request.mode = mode;
    engine.request.input_path = folder.file("plain");
    engine.request.output_path = folder.file("message");
    engine.request.output_name = "message";
    engine.request.erase_char = '3';

    for (auto _ : state) {
        engine.request.phrase = phrase;  // the job pads it in place
        kx::run_job(engine, view);
    }
    // A refused job writes nothing; four bytes per plaintext byte show it ran.
    if (kx::read_file(folder.file("message")).size() < 4 * plaintext.size()) {
        state.SkipWithError("the encryption job did not run");
        return;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plaintext.size()));
}

void BM_JobEmailText(benchmark::State& state) {
    run_encryption_jobs(state, 'E', english_like_text(megabyte, 1));
}

void BM_JobMaximumRandom(benchmark::State& state) { run_encryption_jobs(state, 'M', random_bytes(megabyte, 2)); }

void BM_JobMaximumZeros(benchmark::State& state) {
    run_encryption_jobs(state, 'M', std::string(megabyte, '\0'));
}

BENCHMARK(BM_JobEmailText)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JobMaximumRandom)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JobMaximumZeros)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
