#include "autoerase/register_file.h"

#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/private_folder.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

// Opens the register file through its two private folders, each opened
// relative to the one above, so no folder can be swapped for a link between
// the checks and the open.
int open_register(const std::string& path, PrivateFolder::Missing missing) {
    const std::string system_folder = folder_of(path);
    PrivateFolder data(folder_of(system_folder), missing);
    PrivateFolder system(data, file_name_of(system_folder), missing);
    return system.open_file(file_name_of(path), missing);
}

// Takes the lock, waiting for another copy's transaction to end. A copy
// stopped while it holds the lock (Ctrl+Z at the wrong moment) must not
// freeze this one for good: after ten seconds the wait ends in an error.
void lock(int fd, int operation) {
    constexpr auto pause = std::chrono::milliseconds(10);
    constexpr int tries = 1000;
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd, operation | LOCK_NB) == 0) return;
        const int err = errno;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK || attempt == tries) {
            ::close(fd);
            throw IoError::from_errno(err);
        }
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace

RegisterFile::RegisterFile(const std::string& path) : RegisterFile(path, Access::update) {}

RegisterFile::RegisterFile(const std::string& path, Access access) {
    const bool update = access == Access::update;
    fd_ = open_register(path, update ? PrivateFolder::Missing::create : PrivateFolder::Missing::refuse);
    lock(fd_, update ? LOCK_EX : LOCK_SH);
}

std::optional<RegisterFile> RegisterFile::open_to_read(const std::string& path) {
    try {
        return RegisterFile(path, Access::read);
    } catch (const IoError& error) {
        if (error.code() == io_code::file_not_found) return std::nullopt;
        throw;
    }
}

RegisterFile::~RegisterFile() {
    // Closing the descriptor releases the lock; every write was flushed
    // before it returned.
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
    if (::fdatasync(fd_) != 0 && errno != EINVAL) throw IoError::from_errno(errno);
}

}  // namespace kx
