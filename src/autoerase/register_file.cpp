#include "register_file.h"

#include "platform/file_ops.h"
#include "platform/io_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

std::string folder_of(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

}  // namespace

RegisterFile::RegisterFile(const std::string& path, Access access) {
    int flags = O_RDONLY;
    if (access == Access::update) {
        make_private_folders(folder_of(path));
        flags = O_RDWR | O_CREAT;
    }
    do {
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw IoError::from_errno(errno);
}

RegisterFile::~RegisterFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::uint64_t RegisterFile::record_count() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw IoError::from_errno(errno);
    return static_cast<std::uint64_t>(st.st_size) / record_size;
}

void RegisterFile::read(std::uint64_t index, Record& record) const {
    std::size_t done = 0;
    while (done < record_size) {
        ssize_t got = ::pread(fd_, record.data() + done, record_size - done,
                              static_cast<off_t>(index * record_size + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IoError::from_errno(errno);
        if (got == 0) throw IoError(io_code::read_beyond_end);
        done += static_cast<std::size_t>(got);
    }
}

void RegisterFile::write(std::uint64_t index, const Record& record) {
    std::size_t done = 0;
    while (done < record_size) {
        ssize_t put = ::pwrite(fd_, record.data() + done, record_size - done,
                               static_cast<off_t>(index * record_size + done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throw IoError::from_errno(errno);
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(fd_) != 0 && errno != EINVAL) throw IoError::from_errno(errno);
}

}  // namespace kx
