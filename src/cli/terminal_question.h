#pragma once

#include <string>

namespace kx::cli {

// Yes-or-no questions asked on the process's controlling terminal, whatever
// standard input and output are.
class TerminalQuestion {
public:
    // Opens the terminal; without one, available() is false.
    TerminalQuestion();
    ~TerminalQuestion();
    TerminalQuestion(const TerminalQuestion&) = delete;
    TerminalQuestion& operator=(const TerminalQuestion&) = delete;

    bool available() const { return fd_ >= 0; }

    // Shows `question` followed by " [y/N] " and reads a line: true for "y"
    // or "yes" in any case; anything else, or the end of input, is a no.
    bool ask(const std::string& question);

private:
    int fd_ = -1;
};

}  // namespace kx::cli
