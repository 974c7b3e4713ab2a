/*
 * Opens a file for reading only after checking its kind by path, then checks it again on the
 * descriptor. What readers get is therefore the regular file, or the pipe when that is allowed,
 * that was actually opened. The descriptor lives as long as the OpenedFile, and seekable_ tells
 * ByteReader whether to use pread or read.
 */
#include "platform/opened_file.h"

#include "platform/io_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

bool readable_kind(mode_t mode, ReadFrom from) {
    return S_ISREG(mode) || (from == ReadFrom::file_or_pipe && S_ISFIFO(mode));
}

}  // namespace

OpenedFile::OpenedFile(const std::string& path, ReadFrom from) {
    reject_wildcard_name(path);
    struct stat st {};
    // A failed stat is not an error here; the open below then reports it with its own errno.
    if (::stat(path.c_str(), &st) == 0 && !readable_kind(st.st_mode, from)) throw NotAFileError();
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; a
    // regular file reads the same with or without it.
    const int flags = O_RDONLY | O_CLOEXEC | (from == ReadFrom::regular_file ? O_NONBLOCK : 0);
    do {
        fd_ = ::open(path.c_str(), flags);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw IoError::from_errno(errno);
    if (::fstat(fd_, &st) != 0) {
        // errno is saved before close can change it.
        int err = errno;
        ::close(fd_);
        throw IoError::from_errno(err);
    }
    if (!readable_kind(st.st_mode, from)) {
        ::close(fd_);
        throw NotAFileError();
    }
    // A FIFO accepted under file_or_pipe is marked as not seekable.
    seekable_ = S_ISREG(st.st_mode);
}

OpenedFile::~OpenedFile() { ::close(fd_); }

// Uses lstat, so a link put at the path does not count as this file even when it leads to it.
bool OpenedFile::still_at(const std::string& path) const {
    struct stat here {}, there {};
    if (::fstat(fd_, &here) != 0 || ::lstat(path.c_str(), &there) != 0) return false;
    return here.st_dev == there.st_dev && here.st_ino == there.st_ino;
}

}  // namespace kx
