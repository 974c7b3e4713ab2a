#pragma once

#include <string>

namespace kx {

// What the calling flow asks the next job to do. Kept between jobs: a field a
// flow does not set still holds the previous job's value.
struct JobRequest {
    char mode = ' ';            // 'E' e-mail, 'M' maximum, 'D' decryption, 'A' analysis
    std::string input_path;
    std::string output_path;
    std::string phrase;         // bytes (Windows-1252); padded in place by prepare_message
    char erase_char = 'U';      // '1'..'9', 'U' or 'u'
    std::string output_name;    // output file name without folder, for the dialog
};

}  // namespace kx
