// Speed of the cipher engine: the candidate search on its own and whole
// encryption jobs through run_job, each with every implementation of the
// search, followed by a table of them side by side.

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
#include <cstdio>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using kx::search_paths::SearchPath;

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
// What the searches and the jobs work on.

struct Workload {
    const char* name;
    const kx::format::Variant* variant;
    char mode;
    std::string (*plaintext)(std::size_t size);
};

std::string email_text(std::size_t size) { return english_like_text(size, 1); }
std::string random_message(std::size_t size) { return random_bytes(size, 2); }
std::string zero_bytes(std::size_t size) { return std::string(size, '\0'); }

const Workload workloads[] = {
    {"email_text", &kx::format::email_variant, 'E', email_text},
    {"maximum_random", &kx::format::maximum_variant, 'M', random_message},
    {"maximum_zeros", &kx::format::maximum_variant, 'M', zero_bytes},
};

// Skips a benchmark of a path this machine cannot run.
bool skipped(benchmark::State& state, SearchPath path) {
    if (kx::search_paths::available(path)) return false;
    state.SkipWithError("this machine cannot run this path");
    return true;
}

// ---------------------------------------------------------------------------
// (a) The candidate search alone.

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

void run_searches(benchmark::State& state, SearchPath path, const std::vector<kx::SearchBand>& bands) {
    if (skipped(state, path)) return;
    const kx::search_paths::SearchFunction search = kx::search_paths::function_of(path);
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

// The searches for the first 2,000 bytes of a workload's message.
void BM_Search(benchmark::State& state, const Workload* workload, SearchPath path) {
    const std::vector<kx::SearchBand> bands = job_bands(*workload->variant, workload->plaintext(2000));
    run_searches(state, path, bands);
}

// E-mail code 2: only a few products of the e-mail bytes reach its band,
// so one search walks about a million candidates.
void BM_SearchEmailCode2(benchmark::State& state, SearchPath path) {
    run_searches(state, path, std::vector<kx::SearchBand>(4, band_of(kx::format::email_variant, 2)));
}

// ---------------------------------------------------------------------------
// (b) Whole encryption jobs of 1 MB, with find_candidate made to use each path.

void BM_Job(benchmark::State& state, const Workload* workload, SearchPath path) {
    if (skipped(state, path)) return;
    const std::string plaintext = workload->plaintext(megabyte);
    kx::ScratchFolder folder;
    kx::write_file(folder.file("plain"), plaintext);
    kx::Random random;
    kx::Engine engine{random};
    kx::bench::SilentView view;
    engine.request.mode = workload->mode;
    engine.request.input_path = folder.file("plain");
    engine.request.output_path = folder.file("message");
    engine.request.output_name = "message";
    engine.request.erase_char = '3';

    const SearchPath before = kx::search_paths::current_path();
    kx::search_paths::use_path(path);
    for (auto _ : state) {
        engine.request.phrase = phrase;  // the job pads it in place
        kx::run_job(engine, view);
    }
    kx::search_paths::use_path(before);
    // A refused job writes nothing; four bytes per plaintext byte show it ran.
    if (kx::read_file(folder.file("message")).size() < 4 * plaintext.size()) {
        state.SkipWithError("the encryption job did not run");
        return;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plaintext.size()));
}

// ---------------------------------------------------------------------------
// (c) Scalar work between the searches. Some processors lower their clock for
// a while after wide vector instructions, which would slow down everything a
// job does between two searches. The plain search is such scalar work: timed
// right after a burst of searches of each path, its speed shows whether that
// path slows the rest of a job down.

void BM_ScalarAfter(benchmark::State& state, SearchPath path) {
    if (skipped(state, path)) return;
    constexpr std::size_t burst = 200;   // bands searched with the path, about 150,000 candidates
    constexpr std::size_t scalar = 10;   // bands searched with the plain search right after
    const std::vector<kx::SearchBand> bands =
        job_bands(kx::format::maximum_variant, random_message(burst + scalar));
    const std::vector<kx::SearchBand> burst_bands(bands.begin(), bands.begin() + burst);
    const std::vector<kx::SearchBand> scalar_bands(bands.begin() + burst, bands.end());
    const kx::search_paths::SearchFunction search = kx::search_paths::function_of(path);

    std::uint32_t seed = search_start_seed;
    for (const kx::SearchBand& band : burst_bands) search(seed, band);
    const std::uint32_t scalar_start = seed;
    const std::uint64_t candidates = candidates_walked(scalar_start, scalar_bands);

    for (auto _ : state) {
        state.PauseTiming();
        seed = search_start_seed;
        for (const kx::SearchBand& band : burst_bands) {
            kx::Pattern pattern = search(seed, band);
            benchmark::DoNotOptimize(pattern);
        }
        state.ResumeTiming();
        for (const kx::SearchBand& band : scalar_bands) {
            kx::Pattern pattern = kx::find_candidate_plain(seed, band);
            benchmark::DoNotOptimize(pattern);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * candidates));
}

std::string benchmark_name(const char* kind, const char* workload, SearchPath path) {
    return std::string(kind) + "/" + workload + "/" + std::string(kx::search_paths::name_of(path));
}

void register_benchmarks() {
    for (const Workload& workload : workloads)
        for (SearchPath path : kx::search_paths::every_path)
            benchmark::RegisterBenchmark(benchmark_name("Search", workload.name, path).c_str(), BM_Search,
                                         &workload, path);
    for (SearchPath path : kx::search_paths::every_path)
        benchmark::RegisterBenchmark(benchmark_name("Search", "email_code2", path).c_str(), BM_SearchEmailCode2,
                                     path)
            ->Unit(benchmark::kMillisecond);
    for (SearchPath path : kx::search_paths::every_path)
        benchmark::RegisterBenchmark(benchmark_name("ScalarAfter", "maximum_random", path).c_str(), BM_ScalarAfter,
                                     path);
    for (const Workload& workload : workloads)
        for (SearchPath path : kx::search_paths::every_path)
            benchmark::RegisterBenchmark(benchmark_name("Job", workload.name, path).c_str(), BM_Job, &workload,
                                         path)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
}

// ---------------------------------------------------------------------------
// The side-by-side table: the console report as usual, and the rates of every
// run kept by name for a table at the end.

class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With --benchmark_repetitions the median stands for the runs.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
            Rates& rates = rates_[run.run_name.function_name];
            if (rates.median && !median) continue;
            rates.median = median;
            if (auto it = run.counters.find("items_per_second"); it != run.counters.end()) rates.items = it->second;
            if (auto it = run.counters.find("bytes_per_second"); it != run.counters.end()) rates.bytes = it->second;
        }
    }

    // One row per path: candidates per second of the searches, then MB/s of
    // the jobs and their speed-up over the plain search's job, then the speed
    // of scalar work right after the path's searches.
    void print_table() const {
        std::printf("\n| path | search, e-mail text | search, maximum random | search, maximum zeros "
                    "| job, e-mail text | job, maximum random | job, maximum zeros | plain search after it |\n");
        std::printf("|---|---|---|---|---|---|---|---|\n");
        for (SearchPath path : kx::search_paths::every_path) {
            std::printf("| %s |", kx::search_paths::name_of(path).data());
            for (const Workload& workload : workloads) {
                const Rates* search = find(benchmark_name("Search", workload.name, path));
                if (search == nullptr) std::printf(" - |");
                else std::printf(" %.0f M candidates/s |", search->items / 1e6);
            }
            for (const Workload& workload : workloads) {
                const Rates* job = find(benchmark_name("Job", workload.name, path));
                const Rates* plain = find(benchmark_name("Job", workload.name, SearchPath::plain));
                if (job == nullptr) std::printf(" - |");
                else if (plain == nullptr) std::printf(" %.2f MB/s |", job->bytes / megabyte);
                else std::printf(" %.2f MB/s (%.1fx) |", job->bytes / megabyte, job->bytes / plain->bytes);
            }
            const Rates* scalar = find(benchmark_name("ScalarAfter", "maximum_random", path));
            if (scalar == nullptr) std::printf(" - |\n");
            else std::printf(" %.0f M candidates/s |\n", scalar->items / 1e6);
        }
        std::printf("\nfind_candidate picks %s on this machine.\n",
                    kx::search_paths::name_of(kx::search_paths::best_available()).data());
    }

private:
    struct Rates {
        double items = 0;
        double bytes = 0;
        bool median = false;
    };
    std::map<std::string, Rates> rates_;

    const Rates* find(const std::string& name) const {
        auto it = rates_.find(name);
        return it == rates_.end() ? nullptr : &it->second;
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    register_benchmarks();
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_table();
    benchmark::Shutdown();
    return 0;
}
