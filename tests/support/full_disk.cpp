/*
 * Goes through this process's open descriptors in /proc/self/fd. Each descriptor whose target is a
 * hidden ".partial-" name under `folder` is replaced in place by an open /dev/full.
 */
#include "support/full_disk.h"

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace kx::test {

int fill_disk_under(const std::string& folder) {
    char real[PATH_MAX];
    // Link targets in /proc are resolved paths, so `folder` is resolved as well. The "/." suffix
    // makes the prefix match only names in `folder` that begin with a dot.
    const std::string hidden = std::string(::realpath(folder.c_str(), real) != nullptr ? real : folder.c_str()) + "/.";
    int reached = 0;
    DIR* fds = ::opendir("/proc/self/fd");
    if (fds == nullptr) return 0;
    while (dirent* entry = ::readdir(fds)) {
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        char target[PATH_MAX];
        ssize_t size = ::readlink(link.c_str(), target, sizeof target - 1);
        // "." and ".." are not links, so readlink fails and they are skipped.
        if (size <= 0) continue;
        const std::string name(target, static_cast<std::size_t>(size));
        if (name.rfind(hidden, 0) != 0 || name.find(".partial-") == std::string::npos) continue;
        int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full < 0) break;
        // dup3 onto the same number keeps the descriptor the code under test holds, now writing to
        // /dev/full. The temporary descriptor is then closed.
        if (::dup3(full, std::stoi(entry->d_name), O_CLOEXEC) >= 0) ++reached;
        ::close(full);
    }
    ::closedir(fds);
    return reached;
}

}  // namespace kx::test
