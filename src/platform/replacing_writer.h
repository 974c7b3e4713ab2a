#pragma once

#include "platform/byte_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>

namespace kx {

// Writes a whole file so that its name shows either the old content or the
// complete new one, never a piece. The bytes go to a new temporary file
// beside it (created exclusively, mode 0600, with a hidden name that says it
// is partial: ".NAME.partial-XXXXXX"); the commit flushes it to the disk,
// gives it its final mode and renames it over the name. Without a commit (an
// error, a cancelled job) the temporary file is removed and the old file
// stays as it was.
//
// The final mode is the old file's (and its owner, where allowed), or for a
// new file 0666 less the umask, as an ordinary create gives. A link to a
// file is followed and stays a link; a dangling link is replaced, not
// written through. A name that is not a regular file (a device such as
// /dev/null, a FIFO) is written in place, and so is an existing file that may
// be written in a folder where no new file can be made.
class ReplacingWriter {
public:
    // Throws IoError when the file cannot be created.
    explicit ReplacingWriter(const std::string& path);
    ~ReplacingWriter();
    ReplacingWriter(const ReplacingWriter&) = delete;
    ReplacingWriter& operator=(const ReplacingWriter&) = delete;

    void put(std::uint8_t byte) { writer_->put(byte); }
    void write(const void* data, std::size_t count) { writer_->write(data, count); }
    void write(const std::string& bytes) { writer_->write(bytes); }

    // Puts the new content in place; throws IoError when it cannot, and the
    // old file then stays as it was.
    void commit();

private:
    std::string target_;
    // Empty when writing in place.
    std::string temporary_;
    int temporary_fd_ = -1;
    mode_t final_mode_ = 0;
    bool keeps_owner_ = false;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    // Its entry in the list a terminating signal clears; -1 when none.
    int unfinished_entry_ = -1;
    std::unique_ptr<ByteWriter> writer_;
};

// Removes the temporary files of the replacements neither committed nor
// abandoned yet. Makes only async-signal-safe calls.
void remove_unfinished_replacements() noexcept;

// Lets SIGINT, SIGTERM, SIGHUP and the other signals that end a process by
// default (SIGQUIT, SIGPIPE, SIGALRM, ...) remove those files before the
// signal ends the process as it would have, so that a command stopped that
// way leaves no partial file beside its output. Signals the process ignores
// stay ignored. For a program that has no event loop to end through.
void remove_unfinished_replacements_on_termination();

}  // namespace kx
