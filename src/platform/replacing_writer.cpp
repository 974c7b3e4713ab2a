#include "replacing_writer.h"

#include "io_error.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

// The file a path names, through any links; the path itself when it names
// nothing yet.
std::string resolved(const std::string& path) {
    char real[PATH_MAX];
    return ::realpath(path.c_str(), real) != nullptr ? std::string(real) : path;
}

// Makes an empty file beside `target` with the permissions (and, where
// allowed, the owner) of `old`; empty when no file can be made there.
std::string temporary_beside(const std::string& target, const struct stat& old) {
    std::string name = target + ".kx-save-XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    ::fchmod(fd, old.st_mode & 07777);
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only root may hand a file to another owner; the writer then owns it.
    }
    ::close(fd);
    return name;
}

void sync_to_disk(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw IoError::from_errno(errno);
    int result = ::fsync(fd);
    int error = errno;
    ::close(fd);
    if (result != 0) throw IoError::from_errno(error);
}

}  // namespace

ReplacingWriter::ReplacingWriter(const std::string& path) : target_(resolved(path)) {
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) temporary_ = temporary_beside(target_, old);
    writer_ = std::make_unique<ByteWriter>(temporary_.empty() ? target_ : temporary_);
}

ReplacingWriter::~ReplacingWriter() {
    writer_.reset();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void ReplacingWriter::commit() {
    writer_->close();
    if (temporary_.empty()) return;
    sync_to_disk(temporary_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw IoError::from_errno(errno);
    temporary_.clear();
}

}  // namespace kx
