#include "platform/scratch_folder.h"

#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/secure_erase.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kx {
namespace {

const std::string name_prefix = "kx-trux-";
// The random part mkdtemp fills in, after the process id and a '-'.
constexpr std::size_t random_part = 6;

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The user's runtime folder when it is what it should be: an absolute path
// to a folder of this user that nobody else may enter.
std::string runtime_folder() {
    const std::string path = variable("XDG_RUNTIME_DIR");
    if (path.empty() || path.front() != '/') return {};
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return {};
    return path;
}

std::string temporary_folder() {
    const std::string tmp = variable("TMPDIR");
    return tmp.empty() ? "/tmp" : tmp;
}

// The process id in a scratch folder's name; 0 for any other name.
pid_t pid_in_name(const std::string& name) {
    if (name.rfind(name_prefix, 0) != 0) return 0;
    const std::size_t first = name_prefix.size();
    const std::size_t dash = name.find('-', first);
    if (dash == std::string::npos || dash == first || dash - first > 9 || name.size() != dash + 1 + random_part) return 0;
    pid_t pid = 0;
    for (std::size_t i = first; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

bool process_runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

std::vector<std::string> entries_of(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(std::move(name));
        }
        ::closedir(dir);
    }
    return names;
}

// Overwrites and deletes every file of a scratch folder, then the folder.
// Anything that is not a file (which the program never makes there) is
// only unlinked. Best effort: on every way out, failures are let be.
void wipe_folder(const std::string& folder) {
    for (const std::string& name : entries_of(folder)) {
        const std::string path = join_path(folder, name);
        try {
            secure_erase(path);
        } catch (const IoError&) {
            ::unlink(path.c_str());
        }
    }
    ::rmdir(folder.c_str());
}

// The folder opened and locked: a running program holds the lock on its
// scratch folder, which tells it in use also where the process id cannot
// (another process id namespace, a temporary folder shared between
// machines). -1 when the folder cannot be opened or another holds it.
int lock_folder(const std::string& folder, int operation) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, operation) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    const std::string runtime = runtime_folder();
    std::string pattern = join_path(runtime.empty() ? temporary_folder() : runtime,
                                    name_prefix + std::to_string(::getpid()) + "-" + std::string(random_part, 'X'));
    // mkdtemp makes the folder with mode 0700.
    if (::mkdtemp(pattern.data()) == nullptr) throw IoError::from_errno(errno);
    path_ = pattern;
    lock_fd_ = lock_folder(path_, LOCK_EX);
}

ScratchFolder::~ScratchFolder() {
    wipe_folder(path_);
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::string ScratchFolder::file(const std::string& name) const { return join_path(path_, name); }

void ScratchFolder::dispose(const std::string& path) { secure_erase(path); }

void remove_stale_scratch_folders() {
    std::vector<std::string> bases{temporary_folder()};
    const std::string runtime = runtime_folder();
    if (!runtime.empty() && runtime != bases.front()) bases.push_back(runtime);
    for (const std::string& base : bases) {
        for (const std::string& name : entries_of(base)) {
            const pid_t pid = pid_in_name(name);
            if (pid <= 0 || pid == ::getpid()) continue;
            const std::string path = join_path(base, name);
            struct stat st {};
            if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
            if (process_runs(pid)) continue;
            const int lock = lock_folder(path, LOCK_EX | LOCK_NB);
            if (lock < 0) continue;
            wipe_folder(path);
            ::close(lock);
        }
    }
}

}  // namespace kx
