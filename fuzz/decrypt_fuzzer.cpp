// Fuzzes a decryption job ('D' through run_job) with the phrase and the
// message taken from the input.
//
// Input layout: the first byte modulo 41 gives the phrase length (0..40, so
// both padded and unpadded phrases occur), then the phrase bytes (fewer when
// the input ends first), then the message file.

#include "fuzz_support.h"

#include "autoerase/message_jobs.h"
#include "engine/engine.h"
#include "engine/job_driver.h"
#include "platform/file_ops.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace kx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t phrase_lengths = 41;
    const std::size_t phrase_size = size == 0 ? 0 : std::min<std::size_t>(data[0] % phrase_lengths, size - 1);
    const std::size_t header = std::min<std::size_t>(size, 1);
    const std::string phrase(reinterpret_cast<const char*>(data + header), phrase_size);

    const std::string message = fuzz::scratch_file("message");
    const std::string output = fuzz::scratch_file("plain.out");
    fuzz::put_file(message, data + header + phrase_size, size - header - phrase_size);

    Random random{[] { return fuzz::fixed_clock_reading; }};
    Engine engine{random};
    engine.request.mode = 'D';
    engine.request.input_path = message;
    engine.request.output_path = output;
    engine.request.output_name = "plain.out";
    engine.request.phrase = phrase;
    ReadingJobs jobs;
    fuzz::QuietJobView view;

    if (fuzz::run_reader([&] { run_job(engine, view, &jobs); }) == fuzz::Ending::finished) {
        // The output is created only for a recognised message whose password
        // block matches the phrase.
        const bool decrypted = engine.access_denied == 'N' && engine.phrase_ok == 'Y';
        fuzz::require(file_exists(output) == decrypted, "an output file without a decryption, or the reverse");
        fuzz::require(view.access_denied == (engine.phrase_ok == 'N'), "a wrong phrase was not shown as denied");
    }

    fuzz::remove_file(message);
    fuzz::remove_file(output);
    return 0;
}
