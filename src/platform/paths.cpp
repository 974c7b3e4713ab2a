/*
 * String-only path helpers, apart from real_path and current_folder, which ask the system.
 */
#include "platform/paths.h"

#include "platform/io_error.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace kx {

std::string join_path(const std::string& folder, const std::string& name) {
    // An empty folder gives "/name".
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

std::string file_name_of(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Examples: "/etc" gives "/", "a/b/c" gives "a/b", "b" gives ".", and "a/b/" gives "a/b".
std::string folder_of(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Any realpath failure, not only a missing file, returns the path unchanged.
std::string real_path(const std::string& path) {
    char real[PATH_MAX];
    return ::realpath(path.c_str(), real) != nullptr ? std::string(real) : path;
}

std::string current_folder() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) throw IoError::from_errno(errno);
    return buffer;
}

}  // namespace kx
