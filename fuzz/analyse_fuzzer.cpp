// Fuzzes an analysis job ('A' through run_job) with the input as the message file.

#include "fuzz_support.h"

#include "autoerase/message_jobs.h"
#include "engine/engine.h"
#include "engine/job_driver.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace kx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string message = fuzz::scratch_file("message");
    fuzz::put_file(message, data, size);

    Random random{[] { return fuzz::fixed_clock_reading; }};
    Engine engine{random};
    engine.request.mode = 'A';
    engine.request.input_path = message;
    ReadingJobs jobs;
    fuzz::QuietJobView view;

    if (fuzz::run_reader([&] { run_job(engine, view, &jobs); }) == fuzz::Ending::finished) {
        // Every finished analysis ends in a report, or in the refusal of a
        // file that is not a message.
        fuzz::require(view.messages > 0, "an analysis ended without a report");
        fuzz::require(view.access_denied == (engine.access_denied == 'Y'), "a refusal was not shown as denied");
    }

    fuzz::remove_file(message);
    return 0;
}
