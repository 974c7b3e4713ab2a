/*
 * Gets the phrase a message is keyed with and checks it. read_phrase takes the first line of a
 * file or a line of standard input. With no file, it asks at the controlling terminal with echo
 * turned off. checked_phrase then converts the text to Windows-1252 bytes and checks its length
 * against the phrase rules. While echo is off, handlers for interrupt, termination, hang-up and
 * quit put the terminal settings back before the signal's default action runs, and working copies
 * of the phrase are wiped once done with.
 */
#include "cli/phrase_input.h"

#include "engine/phrase_rules.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "platform/windows1252.h"
#include "platform/wipe.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace kx::cli {
namespace {

// Cuts at the first line feed, or keeps all the content when there is none. It drops a trailing
// carriage return, so files with Windows line ends give the same phrase: "secret\r\nmore" yields
// "secret".
std::string first_line(const std::string& content) {
    std::string line = content.substr(0, content.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string read_standard_input_line() {
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The terminal's settings while echo is off, for the signal handler to put back.
int tty_fd = -1;
// Shared with the signal handler, which can reach only file-scope state; tty_fd is -1 whenever
// echo is on, so a signal then restores nothing.
termios saved_settings{};

void restore_terminal() {
    if (tty_fd >= 0) ::tcsetattr(tty_fd, TCSAFLUSH, &saved_settings);
}

extern "C" void restore_and_reraise(int signal_number) {
    restore_terminal();
    std::signal(signal_number, SIG_DFL);
    // Resetting to the default first makes the re-raised signal end the process as it would have
    // without the handler.
    std::raise(signal_number);
}

std::string ask_without_echo(int fd, const std::string& prompt) {
    if (::write(fd, prompt.data(), prompt.size()) < 0) throw PhraseError("cannot write to the terminal");
    if (::tcgetattr(fd, &saved_settings) != 0) throw PhraseError("cannot set up the terminal");
    termios quiet = saved_settings;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tty_fd = fd;
    auto old_int = std::signal(SIGINT, restore_and_reraise);
    auto old_term = std::signal(SIGTERM, restore_and_reraise);
    auto old_hup = std::signal(SIGHUP, restore_and_reraise);
    auto old_quit = std::signal(SIGQUIT, restore_and_reraise);
    ::tcsetattr(fd, TCSAFLUSH, &quiet);

    // Room for any phrase, so that growing the line leaves no copies of it.
    std::string line;
    line.reserve(256);
    char ch;
    ssize_t got;
    while ((got = ::read(fd, &ch, 1)) == 1 && ch != '\n') line += ch;
    // errno is saved here because the restore and signal calls below may change it.
    int read_errno = errno;

    restore_terminal();
    tty_fd = -1;
    std::signal(SIGINT, old_int);
    std::signal(SIGTERM, old_term);
    std::signal(SIGHUP, old_hup);
    std::signal(SIGQUIT, old_quit);
    if (::write(fd, "\n", 1) < 0) {
        // The phrase was read; a lost line feed on the terminal does not matter.
    }
    if (got < 0) throw PhraseError(std::string("cannot read from the terminal: ") + std::strerror(read_errno));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string ask_at_terminal(bool confirm) {
    int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (fd < 0) throw PhraseError("there is no terminal to ask for the phrase; give it with --phrase-file");
    try {
        std::string phrase = ask_without_echo(fd, "Password or phrase: ");
        if (confirm) {
            std::string again = ask_without_echo(fd, "The same again: ");
            const bool same = again == phrase;
            wipe(again);
            if (!same) {
                wipe(phrase);
                throw PhraseError("the two phrases differ");
            }
        }
        ::close(fd);
        return phrase;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

}  // namespace

std::string read_phrase(const std::optional<std::string>& file, bool confirm) {
    if (!file) return ask_at_terminal(confirm);
    if (*file == "-") return read_standard_input_line();
    try {
        std::string content = read_file(*file, ReadFrom::file_or_pipe);
        std::string line = first_line(content);
        wipe(content);
        return line;
    } catch (const IoError& error) {
        throw PhraseError(*file + ": " + error.what());
    }
}

std::string checked_phrase(const std::string& typed) {
    auto bytes = phrase::keyed_bytes(typed);
    if (!bytes) throw PhraseError(no_windows1252_byte_text);
    WipedAtEnd converted(*bytes);
    if (phrase::too_short(bytes->size())) throw PhraseError(phrase::too_short_text);
    if (bytes->size() > phrase::longest) throw PhraseError(phrase::too_long_text);
    return *bytes;
}

}  // namespace kx::cli
