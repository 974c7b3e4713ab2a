#include "scratch_folder.h"

#include "file_ops.h"
#include "io_error.h"
#include "paths.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>
#include <vector>

namespace kx {
namespace {

std::string temporary_folder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern = join_path(temporary_folder(), "kx-trux-XXXXXX");
    // mkdtemp makes the folder with mode 0700.
    if (::mkdtemp(pattern.data()) == nullptr) throw IoError::from_errno(errno);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(path_.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    for (const std::string& name : names) {
        std::string path = file(name);
        ::truncate(path.c_str(), 0);
        ::unlink(path.c_str());
    }
    ::rmdir(path_.c_str());
}

std::string ScratchFolder::file(const std::string& name) const { return join_path(path_, name); }

void ScratchFolder::dispose(const std::string& path) {
    truncate_file(path);
    delete_file(path);
}

}  // namespace kx
