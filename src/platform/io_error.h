#pragma once

#include <stdexcept>
#include <string>

namespace kx {

// Input/output error codes the program reports to the user.
namespace io_code {
inline constexpr int file_not_found = 2;
inline constexpr int invalid_filename = 3;
inline constexpr int too_many_open_files = 4;
inline constexpr int access_denied = 5;
inline constexpr int read_beyond_end = 100;
inline constexpr int disk_full = 101;
inline constexpr int invalid_numeric_input = 106;
inline constexpr int invalid_name = 123;
}  // namespace io_code

// The user-facing text of an input/output error code: "File not found",
// "Disk full", ... and "I/O error N" for codes without a text of their own.
std::string io_error_text(int code);

// A failed file operation. `code` is the program's error code; `what()` is the
// text shown to the user.
class IoError : public std::runtime_error {
public:
    IoError(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
    explicit IoError(int code) : IoError(code, io_error_text(code)) {}
    int code() const noexcept { return code_; }

    // Maps a Linux errno value onto the program's codes and texts.
    static IoError from_errno(int err);

private:
    int code_;
};

// A name that is not a regular file: a folder, FIFO, socket or device. The
// program reads and erases regular files only and refuses the rest before
// anything waits or is created.
class NotAFileError : public IoError {
public:
    NotAFileError() : IoError(io_code::access_denied) {}
};

// Throws IoError 123 when a path holds a wildcard ('*' or '?'): such a name
// never names one file, so nothing is opened, created or deleted by it.
void reject_wildcard_name(const std::string& path);

}  // namespace kx
