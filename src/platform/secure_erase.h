#pragma once

#include <functional>
#include <string>

namespace kx {

// Texts of the erase command, shared by the desktop program and the
// command-line program.
namespace erase_text {
inline constexpr const char* question =
    "Are you sure? KX-TRUX v2.0 is using a special erase command. Your windows operating system will NOT be able to "
    "bring back the file.";
inline constexpr const char* erased = " is erased.";
inline constexpr const char* link_refused = "The name is a symbolic link, not a file; nothing was erased";
}  // namespace erase_text

// Erases a file for good: overwrites its whole content once with zeros and
// flushes that to the disk, cuts it to zero length and deletes it. The data
// is gone under every name of a file with several hard links. A missing
// file is created empty and deleted.
//
// Only the regular file the name itself gives is touched: a symbolic link
// is refused with erase_text::link_refused and neither it nor its target is
// changed (a dangling link creates nothing); a folder, FIFO, socket or
// device is refused with NotAFileError, without waiting on a FIFO. A name
// holding a wildcard is refused before anything is touched. Throws IoError
// at the step that fails; a file that cannot be opened for writing keeps its
// content.
enum class EraseStep { overwritten, cut, deleted };
void secure_erase(const std::string& path, const std::function<void(EraseStep)>& after_step = {});

}  // namespace kx
