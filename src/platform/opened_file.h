#pragma once

#include <string>

namespace kx {

// What a reader accepts: the inputs of jobs and documents are regular files;
// a pass phrase may also come through a pipe (a shell's "<(command)").
enum class ReadFrom { regular_file, file_or_pipe };

// A file opened once for reading. Readers made from it read this file
// whatever happens to its path meanwhile: a file renamed or replaced under
// the same name changes nothing of what they read.
class OpenedFile {
public:
    // Opens `path` read-only. A name that is not of the kind asked for (a
    // folder, FIFO, socket or device) throws NotAFileError, looked at before
    // the open, since opening a device can act on it, and again after it,
    // without waiting on a FIFO put in the file's place. Every other failure
    // throws the IoError of its errno.
    explicit OpenedFile(const std::string& path, ReadFrom from = ReadFrom::regular_file);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int descriptor() const { return fd_; }
    // A regular file, read at any position; a pipe is read only in order.
    bool seekable() const { return seekable_; }
    // Whether `path` still names this file (and not another put in its place).
    bool still_at(const std::string& path) const;

private:
    int fd_ = -1;
    bool seekable_ = true;
};

}  // namespace kx
