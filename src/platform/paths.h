#pragma once

#include <string>

namespace kx {

// A folder, then '/' unless it already ends in '/', then the name.
std::string join_path(const std::string& folder, const std::string& name);

// The last component of a path (what follows the last '/').
std::string file_name_of(const std::string& path);

// The folder of a path: what stands before the last '/'; "/" for a name in
// the root folder and "." for a name without a folder.
std::string folder_of(const std::string& path);

// The file a path names, through any links, as an absolute path; the path
// as it is when it names nothing.
std::string real_path(const std::string& path);

// The process's current folder; throws IoError when it cannot be read.
std::string current_folder();

}  // namespace kx
