#pragma once

#include <functional>
#include <string>

namespace kx {

// Erases a file for good: overwrites its whole content once with zeros and
// flushes that to the disk, cuts it to zero length and deletes it. A missing
// file is created empty and deleted. A name holding a wildcard is refused
// before anything is touched. Throws IoError at the step that fails; a file
// that cannot be opened for writing keeps its content.
enum class EraseStep { overwritten, cut, deleted };
void secure_erase(const std::string& path, const std::function<void(EraseStep)>& after_step = {});

}  // namespace kx
