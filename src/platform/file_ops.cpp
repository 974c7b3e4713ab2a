/*
 * Small file-system helpers over POSIX calls. The tests for existence, links and identity answer
 * false on any failure, while deleting, reading and writing whole files, and making a chain of
 * private folders, throw IoError. read_file and write_file go through ByteReader and ByteWriter,
 * so they inherit the readers' kind checks and the writers' buffering.
 */
#include "platform/file_ops.h"

#include "platform/byte_file.h"
#include "platform/io_error.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {

// A folder does not count as a file, but any other kind that stat reaches, following links, does.
bool file_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool is_link(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void delete_file(const std::string& path) {
    reject_wildcard_name(path);
    if (::unlink(path.c_str()) != 0) throw IoError::from_errno(errno);
}

// Compares device and inode numbers; if either path cannot be looked at, the answer is false.
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string read_file(const std::string& path, ReadFrom from) {
    ByteReader reader(path, from);
    std::string content;
    // Reads in fixed chunks on the stack until read_some returns 0.
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        std::size_t got = reader.read_some(chunk, sizeof chunk);
        if (got == 0) break;
        content.append(reinterpret_cast<const char*>(chunk), got);
    }
    return content;
}

void write_file(const std::string& path, const std::string& content) {
    ByteWriter writer(path);
    writer.write(content);
    // close is called here so that a failing final flush throws to the caller; the destructor
    // would swallow the error.
    writer.close();
}

// Makes each prefix that ends before a '/', then the whole path, and accepts names that already
// exist; a final check throws error 3 when the path is not a folder. Example: "/a/b" tries "/a",
// then "/a/b"; the search starts at pos + 1, so a leading "/" alone is never made.
void make_private_folders(const std::string& path) {
    if (path.empty()) return;
    std::string::size_type pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (part.empty()) continue;
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) throw IoError::from_errno(errno);
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw IoError::from_errno(errno);
    if (!S_ISDIR(st.st_mode)) throw IoError::from_errno(ENOTDIR);
}

}  // namespace kx
