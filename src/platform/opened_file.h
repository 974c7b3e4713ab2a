#pragma once

#include <string>

namespace kx {

// A regular file opened once for reading. Readers made from it read this
// file whatever happens to its path meanwhile: a file renamed or replaced
// under the same name changes nothing of what they read.
class OpenedFile {
public:
    // Opens `path` read-only without waiting on it: a folder, FIFO, socket
    // or device is refused with IoError 5; every other failure throws the
    // IoError of its errno.
    explicit OpenedFile(const std::string& path);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int descriptor() const { return fd_; }
    // Whether `path` still names this file (and not another put in its place).
    bool still_at(const std::string& path) const;

private:
    int fd_ = -1;
};

}  // namespace kx
