#include "opened_file.h"

#include "io_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {

OpenedFile::OpenedFile(const std::string& path) {
    reject_wildcard_name(path);
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; a
    // regular file reads the same with or without it.
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw IoError::from_errno(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        int err = errno;
        ::close(fd_);
        throw IoError::from_errno(err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        throw IoError(io_code::access_denied);
    }
}

OpenedFile::~OpenedFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool OpenedFile::still_at(const std::string& path) const {
    struct stat here {}, there {};
    if (::fstat(fd_, &here) != 0 || ::lstat(path.c_str(), &there) != 0) return false;
    return here.st_dev == there.st_dev && here.st_ino == there.st_ino;
}

}  // namespace kx
