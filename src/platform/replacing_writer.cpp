#include "platform/replacing_writer.h"

#include "platform/io_error.h"
#include "platform/paths.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

// The temporary files being written, for a signal handler to remove: a
// fixed table, because a handler may neither allocate nor lock.
struct UnfinishedFile {
    volatile std::sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
std::array<UnfinishedFile, 8> unfinished_files;

int remember_unfinished(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (std::size_t i = 0; i < unfinished_files.size(); ++i) {
        UnfinishedFile& entry = unfinished_files[i];
        if (entry.used) continue;
        std::memcpy(entry.path, path.c_str(), path.size() + 1);
        // The path is complete before a handler may see the entry in use.
        std::atomic_signal_fence(std::memory_order_release);
        entry.used = 1;
        return static_cast<int>(i);
    }
    // More writers at once than the table holds: this one is left to the
    // ordinary clean-up alone.
    return -1;
}

void forget_unfinished(int& entry) {
    if (entry >= 0) unfinished_files[static_cast<std::size_t>(entry)].used = 0;
    entry = -1;
}

// The file a path names, through any links, as an absolute path; for a name
// that names nothing yet (or a dangling link), the real path of its folder
// and the name itself.
std::string resolved(const std::string& path) {
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real) != nullptr) return real;
    if (::realpath(folder_of(path).c_str(), real) == nullptr) return path;
    return join_path(real, file_name_of(path));
}

// 0666 less the process's umask: the mode an ordinary create gives. The
// kernel tells the umask without changing it; only where it does not is the
// umask set and put back.
mode_t creation_mode() {
    unsigned int mask = 0;
    bool known = false;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (!known && std::fgets(line, sizeof line, status) != nullptr)
            known = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
    }
    if (!known) {
        mode_t old = ::umask(022);
        ::umask(old);
        mask = old;
    }
    return static_cast<mode_t>(0666 & ~mask);
}

// Creates the temporary file beside `target`, exclusively and with mode
// 0600; its path goes to `path`. The name is "." + the target's name +
// ".partial-XXXXXX", the target's name shortened where the whole would be
// too long for the file system. Returns -1 with errno set when it cannot.
int create_temporary(const std::string& target, std::string& path) {
    static constexpr char suffix[] = ".partial-XXXXXX";
    std::string name = file_name_of(target);
    const std::size_t room = NAME_MAX - 1 - (sizeof suffix - 1);
    if (name.size() > room) name.resize(room);
    path = join_path(folder_of(target), "." + name + suffix);
    int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) path.clear();
    return fd;
}

// Flushes the folder that holds `path`, so that a rename in it is on the
// disk too. A folder that cannot be flushed leaves that to the system.
void sync_folder_of(const std::string& path) {
    int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

extern "C" void remove_unfinished_and_end(int signal_number) {
    const int saved_errno = errno;
    remove_unfinished_replacements();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
    // Delivered once the handler returns, with the default action.
    ::raise(signal_number);
    errno = saved_errno;
}

// A file is replaced only where it could be written in place: the rename
// needs only a writable folder, which would let a read-only file, or another
// user's, be replaced. Opening the name as given also lets the kernel apply
// its rules on links in shared folders (fs.protected_symlinks).
void check_writable(const std::string& path, const struct stat& target) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw IoError::from_errno(errno);
    struct stat opened {};
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == target.st_dev && opened.st_ino == target.st_ino;
    ::close(fd);
    // Another file was put under the name meanwhile.
    if (!same) throw IoError(io_code::access_denied);
}

}  // namespace

ReplacingWriter::ReplacingWriter(const std::string& path) : target_(resolved(path)) {
    reject_wildcard_name(path);
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        writer_ = std::make_unique<ByteWriter>(target_);
        return;
    }
    if (exists) check_writable(path, old);
    temporary_fd_ = create_temporary(target_, temporary_);
    if (temporary_fd_ < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM)) {
            writer_ = std::make_unique<ByteWriter>(target_);
            return;
        }
        throw IoError::from_errno(error);
    }
    unfinished_entry_ = remember_unfinished(temporary_);
    writer_ = std::make_unique<ByteWriter>(temporary_fd_);
    final_mode_ = exists ? old.st_mode & 07777 : creation_mode();
    keeps_owner_ = exists;
    owner_ = old.st_uid;
    group_ = old.st_gid;
}

ReplacingWriter::~ReplacingWriter() {
    // An unfinished temporary file goes without its buffered rest.
    if (!temporary_.empty() && writer_) writer_->discard();
    writer_.reset();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    forget_unfinished(unfinished_entry_);
}

void ReplacingWriter::commit() {
    if (temporary_.empty()) {
        writer_->close();
        return;
    }
    writer_->flush();
    if (keeps_owner_ && ::fchown(temporary_fd_, owner_, group_) != 0) {
        // Only root may hand a file to another owner; the writer then owns it.
    }
    if (::fchmod(temporary_fd_, final_mode_) != 0) throw IoError::from_errno(errno);
    writer_->sync();
    writer_->close();
    temporary_fd_ = -1;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw IoError::from_errno(errno);
    temporary_.clear();
    forget_unfinished(unfinished_entry_);
    sync_folder_of(target_);
}

void remove_unfinished_replacements() noexcept {
    for (UnfinishedFile& entry : unfinished_files) {
        if (!entry.used) continue;
        std::atomic_signal_fence(std::memory_order_acquire);
        ::unlink(entry.path);
    }
}

void remove_unfinished_replacements_on_termination() {
    // The signals whose default action ends the process; SIGKILL cannot be caught.
    for (int signal_number :
         {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ}) {
        struct sigaction current {};
        if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = remove_unfinished_and_end;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal_number, &action, nullptr);
    }
}

}  // namespace kx
