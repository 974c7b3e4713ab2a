#pragma once

#include "engine/job_request.h"

#include "platform/byte_file.h"

#include <memory>

namespace kx {

// A reader of the request's input from its first byte: the file the caller
// opened already, else the file at input_path. Throws IoError.
std::unique_ptr<ByteReader> open_input(const JobRequest& request);

}  // namespace kx
