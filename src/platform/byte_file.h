#pragma once

#include "platform/opened_file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kx {

// A file read as a stream of bytes through a buffer, opened read-only. Every
// failure throws IoError; reading past the end is error 100. A name that is
// not of the kind asked for throws NotAFileError at once, without waiting on
// a FIFO that has no writer (see OpenedFile).
class ByteReader {
public:
    explicit ByteReader(const std::string& path, ReadFrom from = ReadFrom::regular_file);
    // Reads a file opened already, from its first byte; `file` must outlive
    // the reader. Several readers of one file do not disturb each other.
    explicit ByteReader(const OpenedFile& file);
    ~ByteReader();
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    std::uint64_t size() const;
    std::uint64_t position() const { return file_pos_ - (end_ - next_); }
    bool at_end() { return next_ == end_ && !refill(); }

    std::uint8_t read_byte() {
        if (next_ == end_ && !refill()) throw_past_end();
        return buffer_[next_++];
    }
    // Reads up to `count` bytes; returns how many were read (fewer only at the end).
    std::size_t read_some(std::uint8_t* dst, std::size_t count);
    // Reads exactly `count` bytes or throws error 100.
    void read_exact(std::uint8_t* dst, std::size_t count) {
        if (end_ - next_ >= count) {
            std::memcpy(dst, buffer_.data() + next_, count);
            next_ += count;
            return;
        }
        if (read_some(dst, count) != count) throw_past_end();
    }
    // Passes over `count` bytes or throws error 100.
    void skip(std::uint64_t count);
    void seek(std::uint64_t pos);
    void close();

private:
    bool refill();
    [[noreturn]] static void throw_past_end();

    std::unique_ptr<OpenedFile> owned_;
    const OpenedFile* file_ = nullptr;  // null once closed
    std::vector<std::uint8_t> buffer_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    std::uint64_t file_pos_ = 0;  // offset of the byte after the buffered ones
};

// A file written as a stream of bytes through a buffer, in place. Every
// failure throws IoError. What was written stays when an error ends the
// writing; ReplacingWriter is the writer that leaves the old file whole.
class ByteWriter {
public:
    // Creates the file, or cuts an existing one to zero length.
    explicit ByteWriter(const std::string& path);
    // Writes to a file the caller opened for writing; the writer closes it.
    explicit ByteWriter(int open_fd);
    ~ByteWriter();
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    void put(std::uint8_t byte) {
        if (used_ == buffer_.size()) flush();
        buffer_[used_++] = byte;
    }
    void write(const void* data, std::size_t count);
    void write(const std::string& text) { write(text.data(), text.size()); }
    void flush();
    // Flushes and waits until the data is on the disk.
    void sync();
    // Flushes and closes; throws when the data could not be written.
    void close();
    // Closes without writing what is still buffered, which is zeroed.
    void discard() noexcept;

private:
    int fd_ = -1;
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
};

}  // namespace kx
