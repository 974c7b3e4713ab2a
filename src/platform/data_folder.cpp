/*
 * Builds the per-user data folder path from the environment, falling back on the password database
 * and finally on the root folder when no home folder is known.
 */
#include "platform/data_folder.h"

#include "platform/paths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace kx {
namespace {

// An empty HOME counts as unset; with neither HOME nor a password entry the home folder is "/".
std::string home_folder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

}  // namespace

std::string data_folder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = (xdg != nullptr && *xdg != '\0') ? std::string(xdg)
                                                        : join_path(home_folder(), ".local/share");
    return join_path(base, "kx-trux");
}

}  // namespace kx
