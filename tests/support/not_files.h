#pragma once

#include "support/temp_folder.h"

#include <string>
#include <vector>

namespace kx::test {

// A name that gives something other than a regular file.
struct NotAFile {
    std::string kind;
    std::string path;
};

// Makes in `folder` a folder, a FIFO without a writer or reader, a socket
// and a link to the FIFO, and adds a device (/dev/null).
std::vector<NotAFile> make_not_files(const TempFolder& folder);

}  // namespace kx::test
