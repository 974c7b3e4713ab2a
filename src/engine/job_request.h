#pragma once

#include <memory>
#include <string>

namespace kx {

class OpenedFile;

// What the calling flow asks the next job to do. Kept between jobs: a field a
// flow does not set still holds the previous job's value.
struct JobRequest {
    char mode = ' ';            // 'E' e-mail, 'M' maximum, 'D' decryption, 'A' analysis
    std::string input_path;
    std::string output_path;
    std::string phrase;         // bytes (Windows-1252); padded in place by prepare_message
    char erase_char = 'U';      // '1'..'9', 'U' or 'u'
    std::string output_name;    // output file name without folder, for the dialog

    // The input, when the caller has it open already: the job reads this
    // file instead of opening input_path again.
    std::shared_ptr<const OpenedFile> input_file;
};

}  // namespace kx
