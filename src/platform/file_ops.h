#pragma once

#include "platform/byte_file.h"

#include <string>

namespace kx {

bool file_exists(const std::string& path);

// Whether the name itself is a symbolic link.
bool is_link(const std::string& path);

// Deletes a file; throws IoError when it cannot.
void delete_file(const std::string& path);

// True when both paths name one existing file, also through another spelling
// or a link.
bool same_file(const std::string& a, const std::string& b);

// The whole content of a file as bytes; throws IoError.
std::string read_file(const std::string& path, ReadFrom from = ReadFrom::regular_file);

// Writes `content` as the whole file (created or cut to zero length first);
// throws IoError.
void write_file(const std::string& path, const std::string& content);

// Creates `path` and any missing parent folders with mode 0700; throws IoError.
void make_private_folders(const std::string& path);

}  // namespace kx
