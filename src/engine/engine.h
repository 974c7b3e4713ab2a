#pragma once

#include "engine/band_table.h"
#include "engine/job_request.h"
#include "engine/pattern_registry.h"
#include "engine/random.h"

#include "platform/byte_file.h"
#include "platform/replacing_writer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kx {

// The engine's program-wide values: the job request, the variant parameters,
// the result flags and the cipher's working state. One instance lives for the
// whole run, so a job finds what the previous one left.
struct Engine {
    explicit Engine(Random& generator) : random(generator) {}

    Random& random;
    JobRequest request;

    // Variant parameters.
    std::uint32_t pattern_count = 4'700'000;
    int char_span = 240;
    int char_base = 14;

    // Result flags.
    char email_format = 'N';
    char phrase_ok = 'Y';
    char access_denied = 'N';
    char recognised_flag = 'Y';

    std::uint64_t file_size = 0;
    std::uint64_t character_counter = 0;

    // What recognition found: CR bytes before the start stamp, the offset of
    // the stamp's first byte and, for an e-mail message, the identity block.
    std::uint64_t lines_before_stamp = 0;
    std::uint64_t stamp_offset = 0;
    std::string identity_copy;

    // Patterns an analysis found repeated.
    std::uint64_t same_pattern_count = 0;

    // Cipher state.
    BandTable bands;
    PatternRegistry registry;
    int line_counter = 1;
    std::size_t key_index = 1;
    std::size_t phrase_length = 0;

    // Files open between prepare_message and the body routine. The message
    // takes the output's name only when it is complete.
    std::unique_ptr<ByteReader> input;
    std::unique_ptr<ReplacingWriter> output;

    // Closes the files; an output not yet committed is dropped.
    void close_files() {
        input.reset();
        output.reset();
    }
};

}  // namespace kx
