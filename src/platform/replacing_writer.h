#pragma once

#include "byte_file.h"

#include <memory>
#include <string>

namespace kx {

// Writes a whole file so that an existing file keeps its old content until
// the new content is completely on the disk: the bytes go to a temporary
// file beside it, which then takes its place with the old file's
// permissions. A link is followed and stays a link. A new file, a path that
// is not a regular file (a device such as /dev/null) and a file in a folder
// where no file can be made are written in place.
class ReplacingWriter {
public:
    // Throws IoError when the file cannot be created.
    explicit ReplacingWriter(const std::string& path);
    // Without a commit the old file stays as it was.
    ~ReplacingWriter();
    ReplacingWriter(const ReplacingWriter&) = delete;
    ReplacingWriter& operator=(const ReplacingWriter&) = delete;

    void write(const std::string& bytes) { writer_->write(bytes); }
    // Puts the new content in place; throws IoError when it cannot.
    void commit();

private:
    std::string target_;
    // Empty when writing in place.
    std::string temporary_;
    std::unique_ptr<ByteWriter> writer_;
};

}  // namespace kx
