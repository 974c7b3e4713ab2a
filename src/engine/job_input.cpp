/*
 * Gives a fresh reader of the request's input, preferring the caller's opened file over
 * input_path.
 */
#include "engine/job_input.h"

namespace kx {

std::unique_ptr<ByteReader> open_input(const JobRequest& request) {
    if (request.input_file) return std::make_unique<ByteReader>(*request.input_file);
    return std::make_unique<ByteReader>(request.input_path);
}

}  // namespace kx
