/*
 * Asks yes-or-no questions on the controlling terminal, opened in the constructor and closed in
 * the destructor. ask writes the prompt and reads byte by byte to a line feed or end of input,
 * retrying reads a signal interrupted. Only y or yes counts as agreement.
 */
#include "cli/terminal_question.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kx::cli {
namespace {

// Drops every space, not only those at the ends: " Y e s " becomes "yes".
std::string lower_trimmed(const std::string& text) {
    std::string result;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch)))
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return result;
}

}  // namespace

TerminalQuestion::TerminalQuestion() : fd_(::open("/dev/tty", O_RDWR | O_CLOEXEC)) {}

TerminalQuestion::~TerminalQuestion() {
    if (fd_ >= 0) ::close(fd_);
}

bool TerminalQuestion::ask(const std::string& question) {
    const std::string prompt = question + " [y/N] ";
    if (::write(fd_, prompt.data(), prompt.size()) < 0) return false;
    std::string line;
    char ch;
    ssize_t got;
    while ((got = ::read(fd_, &ch, 1)) == 1 || (got < 0 && errno == EINTR)) {
        if (got != 1) continue;
        if (ch == '\n') break;
        line += ch;
    }
    const std::string answer = lower_trimmed(line);
    return answer == "y" || answer == "yes";
}

}  // namespace kx::cli
