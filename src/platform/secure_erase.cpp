#include "platform/secure_erase.h"

#include "platform/file_ops.h"
#include "platform/io_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kx {
namespace {

// Refuses a name that does not give a regular file by itself. A name that
// names nothing passes: it is created empty and deleted.
void refuse_all_but_files(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISLNK(st.st_mode)) throw IoError(io_code::access_denied, erase_text::link_refused);
    if (!S_ISREG(st.st_mode)) throw NotAFileError();
}

class ErasableFile {
public:
    explicit ErasableFile(const std::string& path) {
        refuse_all_but_files(path);
        // The name may change meanwhile: a link put in its place is not
        // followed, and a FIFO does not hold the open until a reader comes.
        do {
            fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) {
            const int error = errno;
            // A link (ELOOP), a FIFO or socket (ENXIO), a folder (EISDIR).
            refuse_all_but_files(path);
            throw IoError::from_errno(error);
        }
        if (::fstat(fd_, &identity_) != 0 || !S_ISREG(identity_.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            throw NotAFileError();
        }
    }
    ~ErasableFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ErasableFile(const ErasableFile&) = delete;
    ErasableFile& operator=(const ErasableFile&) = delete;

    // Whether `path` still names the file that was opened.
    bool named_by(const std::string& path) const {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 && st.st_dev == identity_.st_dev && st.st_ino == identity_.st_ino;
    }

    void check(int result) const {
        if (result != 0) throw IoError::from_errno(errno);
    }

    void overwrite_with_zeros() {
        struct stat st {};
        check(::fstat(fd_, &st));
        std::vector<char> zeros(std::size_t{1} << 16, '\0');
        for (off_t done = 0; done < st.st_size;) {
            std::size_t take = static_cast<std::size_t>(std::min<off_t>(st.st_size - done, static_cast<off_t>(zeros.size())));
            ssize_t put = ::pwrite(fd_, zeros.data(), take, done);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) throw IoError::from_errno(errno);
            done += put;
        }
        check(::fsync(fd_));
    }

    void cut_to_zero() {
        check(::ftruncate(fd_, 0));
        check(::fsync(fd_));
    }

    void close() {
        int fd = fd_;
        fd_ = -1;
        check(::close(fd));
    }

private:
    int fd_ = -1;
    struct stat identity_ {};
};

}  // namespace

void secure_erase(const std::string& path, const std::function<void(EraseStep)>& after_step) {
    auto done = [&](EraseStep step) {
        if (after_step) after_step(step);
    };
    reject_wildcard_name(path);
    ErasableFile file(path);
    file.overwrite_with_zeros();
    done(EraseStep::overwritten);
    file.cut_to_zero();
    file.close();
    done(EraseStep::cut);
    // The name is deleted only while it still gives the erased file.
    if (!file.named_by(path)) throw IoError(io_code::access_denied);
    delete_file(path);
    done(EraseStep::deleted);
}

}  // namespace kx
