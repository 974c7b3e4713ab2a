/*
 * Turns program error codes and errno values into IoError objects that carry user-facing texts.
 * io_error_text holds the text of each named code, and from_errno folds related errno values onto
 * one program code. reject_wildcard_name guards a path before it is used.
 */
#include "platform/io_error.h"

#include <cerrno>

namespace kx {

std::string io_error_text(int code) {
    switch (code) {
    case io_code::file_not_found: return "File not found";
    case io_code::invalid_filename: return "Invalid filename";
    case io_code::too_many_open_files: return "Too many open files";
    case io_code::access_denied: return "File access denied";
    case io_code::read_beyond_end: return "Read beyond end of file";
    case io_code::disk_full: return "Disk full";
    case io_code::invalid_numeric_input: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
    }
}

// Several errno values share one code: EMFILE and ENFILE both become "Too many open files", and
// permission, read-only, folder and busy-executable errors all become "File access denied".
IoError IoError::from_errno(int err) {
    switch (err) {
    case ENOENT: return IoError(io_code::file_not_found);
    case ENOTDIR: return IoError(io_code::invalid_filename);
    case EMFILE:
    case ENFILE: return IoError(io_code::too_many_open_files);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return IoError(io_code::access_denied);
    case ENOSPC:
    case EDQUOT: return IoError(io_code::disk_full);
    case ENAMETOOLONG: return IoError(io_code::invalid_name);
    default:
        // Other errno values keep their own number; they must not borrow the
        // text of a program code that happens to share it (EIO is 5).
        return IoError(err, "I/O error " + std::to_string(err));
    }
}

// Only '*' and '?' are checked; brackets and every other character pass.
void reject_wildcard_name(const std::string& path) {
    if (path.find_first_of("*?") != std::string::npos) throw IoError(io_code::invalid_name);
}

}  // namespace kx
