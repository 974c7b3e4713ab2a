#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace kx::cli {

// A phrase that could not be read or is not acceptable; the text says why.
class PhraseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the phrase from the first line of `file` ("-": standard input),
// without its line end; or, with no file, asks at the terminal without echo,
// a second time to confirm when `confirm` is set.
std::string read_phrase(const std::optional<std::string>& file, bool confirm);

// The phrase as the Windows-1252 bytes a message is keyed with, checked for
// length (7 to 40 characters).
std::string checked_phrase(const std::string& typed);

}  // namespace kx::cli
