// Throughput of the jobs that read a message: decryption and analysis of a
// 4 MB maximum message.
#include "autoerase/message_jobs.h"
#include "engine/engine.h"
#include "engine/job_driver.h"
#include "engine/message_format.h"
#include "platform/file_ops.h"
#include "platform/scratch_folder.h"
#include "silent_view.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

// The same phrase makes the message header and reads it back, so each reading job passes the
// phrase check.
const std::string phrase = "benchmark phrase";

struct Files {
    std::string folder;
    std::string message;
    std::string output;
};

// A real message header followed by `patterns` random body patterns: the
// phrase passes the check, and the body costs what a real one costs.
const Files& four_megabyte_message() {
    // Removed with its files when the program ends.
    static const kx::ScratchFolder scratch;
    // Built on the first call and kept for the program's life, so the 4 MB file is written once
    // and both benchmarks read that same file.
    static const Files files = [] {
        Files f;
        f.folder = scratch.path();
        f.message = f.folder + "/message";
        f.output = f.folder + "/plain";

        kx::Random random;
        kx::Engine engine{random};
        kx::bench::SilentView view;
        kx::write_file(f.folder + "/empty", "");
        // Encrypting an empty file in mode 'M' gives a real maximum-variant header for the phrase;
        // cutting the result at maximum_body_offset keeps only that header.
        engine.request = {'M', f.folder + "/empty", f.message, phrase, 'U', "message", {}};
        kx::run_job(engine, view);
        std::string message = kx::read_file(f.message);
        message.resize(kx::format::maximum_body_offset);

        std::mt19937 rng(5);
        // One million 4-byte patterns make about 4 MB, plus a CR LF per line.
        const std::size_t patterns = 1'000'000;
        for (std::size_t i = 0; i < patterns; ++i) {
            // A line end goes before every patterns_per_line-th pattern except the first, so no
            // line starts empty.
            if (i > 0 && i % kx::format::patterns_per_line == 0) message += "\r\n";
            for (;;) {
                std::uint8_t b[4];
                // Each byte is 14 + a value 0..239, so lies in 14..253.
                for (auto& byte : b) byte = static_cast<std::uint8_t>(14 + rng() % 240);
                // Any pattern whose four bytes multiply to more than 256 times the variant's
                // pattern count is drawn again, so only patterns within that bound enter the body.
                if (std::uint64_t{b[0]} * b[1] * b[2] * b[3] <= 256ull * kx::format::maximum_variant.pattern_count) {
                    message.append(reinterpret_cast<const char*>(b), 4);
                    break;
                }
            }
        }
        message += "\r\n";
        kx::write_file(f.message, message);
        return f;
    }();
    return files;
}

void run_reading_job(benchmark::State& state, char mode) {
    const Files& files = four_megabyte_message();
    kx::Random random;
    kx::Engine engine{random};
    kx::ReadingJobs jobs;
    kx::bench::SilentView view;
    for (auto _ : state) {
        // The request is set again on every iteration because the job can change it, for example
        // by padding the phrase in place.
        engine.request = {mode, files.message, files.output, phrase, 'U', "plain", {}};
        kx::run_job(engine, view, &jobs);
        // A wrong phrase would make the loop time a refusal instead of a full read.
        if (engine.phrase_ok != 'Y') state.SkipWithError("the job did not run");
    }
    // The byte rate counts the whole message file, header and line ends included.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(files.message)));
}

void BM_Decryption4MB(benchmark::State& state) { run_reading_job(state, 'D'); }
void BM_Analysis4MB(benchmark::State& state) { run_reading_job(state, 'A'); }

BENCHMARK(BM_Decryption4MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analysis4MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
