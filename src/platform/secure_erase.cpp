#include "secure_erase.h"

#include "file_ops.h"
#include "io_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kx {
namespace {

class WritableFile {
public:
    explicit WritableFile(const std::string& path) {
        do {
            fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) throw IoError::from_errno(errno);
    }
    ~WritableFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    WritableFile(const WritableFile&) = delete;
    WritableFile& operator=(const WritableFile&) = delete;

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
};

}  // namespace

void secure_erase(const std::string& path, const std::function<void(EraseStep)>& after_step) {
    auto done = [&](EraseStep step) {
        if (after_step) after_step(step);
    };
    reject_wildcard_name(path);
    WritableFile file(path);
    file.overwrite_with_zeros();
    done(EraseStep::overwritten);
    file.cut_to_zero();
    file.close();
    done(EraseStep::cut);
    delete_file(path);
    done(EraseStep::deleted);
}

}  // namespace kx
