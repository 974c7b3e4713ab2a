/*
 * Buffered byte reading and writing over POSIX descriptors, with every failure turned into an
 * IoError from errno or a program code. ByteReader keeps a 64 KiB buffer in which next_ and end_
 * mark the unread bytes. refill fills it from file_pos_, using pread on regular files and read on
 * pipes, and read_byte, read_some, read_exact and skip all go through refill. ByteWriter gathers
 * bytes in a buffer of the same size and writes them out in flush, which put, write, sync and
 * close call. discard and close leave fd_ at -1, after which the destructor does nothing.
 */
#include "platform/byte_file.h"

#include "platform/io_error.h"
#include "platform/opened_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

// The size of each reader's and writer's buffer, and so the most one refill reads or one flush
// hands to write.
constexpr std::size_t buffer_size = 64 * 1024;

// Used by ByteWriter: a wildcard name is refused before anything is created, an open interrupted
// by a signal is retried, and O_CLOEXEC keeps the descriptor out of child programs.
int open_checked(const std::string& path, int flags, mode_t mode = 0) {
    reject_wildcard_name(path);
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw IoError::from_errno(errno);
    return fd;
}

}  // namespace

// The reader owns the OpenedFile made here, and file_ points at it, so both constructors read
// through the one pointer.
ByteReader::ByteReader(const std::string& path, ReadFrom from)
    : owned_(std::make_unique<OpenedFile>(path, from)), file_(owned_.get()), buffer_(buffer_size) {}

ByteReader::ByteReader(const OpenedFile& file) : file_(&file), buffer_(buffer_size) {}

ByteReader::~ByteReader() = default;

// Asks the descriptor and not the path, so the size is that of the file being read even if its
// name now leads elsewhere; a closed reader reports access denied.
std::uint64_t ByteReader::size() const {
    if (file_ == nullptr) throw IoError(io_code::access_denied);
    struct stat st {};
    if (::fstat(file_->descriptor(), &st) != 0) throw IoError::from_errno(errno);
    return static_cast<std::uint64_t>(st.st_size);
}

bool ByteReader::refill() {
    if (file_ == nullptr) throw IoError(io_code::access_denied);
    // Reads at the reader's own position, so readers sharing one file never
    // move each other.
    ssize_t got;
    do {
        got = file_->seekable()
                  ? ::pread(file_->descriptor(), buffer_.data(), buffer_.size(), static_cast<off_t>(file_pos_))
                  : ::read(file_->descriptor(), buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw IoError::from_errno(errno);
    // An empty read leaves next_ and end_ both 0 and returns false, which every caller takes as
    // the end of the file; file_pos_ also advances for a pipe, so position() stays a count of
    // bytes consumed.
    next_ = 0;
    end_ = static_cast<std::size_t>(got);
    file_pos_ += end_;
    return end_ > 0;
}

void ByteReader::throw_past_end() { throw IoError(io_code::read_beyond_end); }

// Copies out of the buffer and refills it whenever it runs dry; at the end it returns the short
// count instead of throwing. Example: asking 100,000 bytes with 10 buffered takes 10, then 65,536
// after one refill, then 34,454 after another.
std::size_t ByteReader::read_some(std::uint8_t* dst, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        if (next_ == end_ && !refill()) break;
        std::size_t take = std::min(count - done, end_ - next_);
        std::memcpy(dst + done, buffer_.data() + next_, take);
        next_ += take;
        done += take;
    }
    return done;
}

// Moves next_ forward without copying and refills as needed, so the bytes are read through rather
// than jumped over; running dry before count reaches zero throws error 100.
void ByteReader::skip(std::uint64_t count) {
    while (count > 0) {
        if (next_ == end_ && !refill()) throw_past_end();
        // The minimum is taken in 64 bits, so a count larger than size_t is not cut short before
        // it is compared.
        std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(count, end_ - next_));
        next_ += take;
        count -= take;
    }
}

// Drops the buffered bytes so the next read refills from pos; the file is not touched until then.
void ByteReader::seek(std::uint64_t pos) {
    next_ = end_ = 0;
    file_pos_ = pos;
}

// file_ is cleared, so later calls throw access denied; the OpenedFile is destroyed only when this
// reader made it.
void ByteReader::close() {
    file_ = nullptr;
    owned_.reset();
    next_ = end_ = 0;
}

ByteWriter::ByteWriter(const std::string& path) : buffer_(buffer_size) {
    fd_ = open_checked(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
}

ByteWriter::ByteWriter(int open_fd) : fd_(open_fd), buffer_(buffer_size) {}

ByteWriter::~ByteWriter() {
    if (fd_ < 0) return;
    try {
        flush();
    } catch (const IoError&) {
        // Already on the way out through another error; keep what was written.
    }
    ::close(fd_);
}

// Flushes only when the buffer is full before copying more into it, so data reaches the file in
// buffer-sized writes unless flush is called directly.
void ByteWriter::write(const void* data, std::size_t count) {
    auto* src = static_cast<const std::uint8_t*>(data);
    while (count > 0) {
        if (used_ == buffer_.size()) flush();
        std::size_t take = std::min(count, buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, src, take);
        used_ += take;
        src += take;
        count -= take;
    }
}

// Loops because write may take fewer bytes than offered; a write interrupted by a signal is
// retried from the same place.
void ByteWriter::flush() {
    if (fd_ < 0) throw IoError(io_code::access_denied);
    std::size_t done = 0;
    while (done < used_) {
        ssize_t put = ::write(fd_, buffer_.data() + done, used_ - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            // Keep the unwritten tail so a later flush does not write it out of order.
            std::memmove(buffer_.data(), buffer_.data() + done, used_ - done);
            used_ -= done;
            throw IoError::from_errno(errno);
        }
        done += static_cast<std::size_t>(put);
    }
    // used_ is reset only once every byte has gone out.
    used_ = 0;
}

// flush runs first so that fsync covers the bytes still buffered.
void ByteWriter::sync() {
    flush();
    if (::fsync(fd_) != 0) throw IoError::from_errno(errno);
}

// Zeroes the buffered bytes so they do not stay in memory, then closes without writing them; the
// destructor then finds fd_ at -1 and writes nothing.
void ByteWriter::discard() noexcept {
    std::fill(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(used_), std::uint8_t{0});
    used_ = 0;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// When the flush fails, the descriptor is still closed and fd_ cleared, so the destructor does not
// try again, and the flush's error goes on to the caller.
void ByteWriter::close() {
    if (fd_ < 0) return;
    try {
        flush();
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
    // fd_ is cleared before the close so a failing close is not repeated by the destructor; EINTR
    // from close is not reported.
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) throw IoError::from_errno(errno);
}

}  // namespace kx
