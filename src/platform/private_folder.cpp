#include "platform/private_folder.h"

#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "platform/paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

// A link in the place of the folder or file, or a file where a folder
// belongs, is no place of ours: refused like any other foreign file.
IoError open_error(int err) {
    if (err == ELOOP || err == ENOTDIR || err == EMLINK) return IoError(io_code::access_denied);
    return IoError::from_errno(err);
}

// Refuses what is not of the kind expected or not the user's own, and
// tightens the mode of what is.
void check_own(int fd, bool folder, mode_t mode) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw IoError::from_errno(errno);
    const bool right_kind = folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
    if (!right_kind || st.st_uid != ::geteuid()) throw IoError(io_code::access_denied);
    if ((st.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) throw IoError::from_errno(errno);
}

// Opens `name` at `parent_fd` with `flags` and checks it; the descriptor is
// closed again when the check fails.
int open_checked_at(int parent_fd, const std::string& name, int flags, bool folder, mode_t mode) {
    int fd;
    do {
        fd = ::openat(parent_fd, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw open_error(errno);
    try {
        check_own(fd, folder, mode);
    } catch (...) {
        ::close(fd);
        throw;
    }
    return fd;
}

int open_folder_at(int parent_fd, const std::string& name, PrivateFolder::Missing missing) {
    if (missing == PrivateFolder::Missing::create && ::mkdirat(parent_fd, name.c_str(), 0700) != 0 &&
        errno != EEXIST)
        throw IoError::from_errno(errno);
    return open_checked_at(parent_fd, name, O_RDONLY | O_DIRECTORY, true, 0700);
}

}  // namespace

PrivateFolder::PrivateFolder(const std::string& path, Missing missing) {
    if (missing == Missing::create) make_private_folders(folder_of(path));
    fd_ = open_folder_at(AT_FDCWD, path, missing);
}

PrivateFolder::PrivateFolder(const PrivateFolder& parent, const std::string& name, Missing missing)
    : fd_(open_folder_at(parent.fd_, name, missing)) {}

PrivateFolder::~PrivateFolder() { ::close(fd_); }

int PrivateFolder::open_file(const std::string& name, Missing missing) const {
    // O_NONBLOCK: a FIFO planted in the file's place must not hold the open.
    int flags = O_RDWR | O_NONBLOCK;
    bool made = false;
    if (missing == Missing::create) {
        flags |= O_CREAT;
        made = ::faccessat(fd_, name.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) != 0;
    }
    const int fd = open_checked_at(fd_, name, flags, false, 0600);
    // A new file's name is on the disk only once its folder is.
    if (made) ::fsync(fd_);
    return fd;
}

}  // namespace kx
