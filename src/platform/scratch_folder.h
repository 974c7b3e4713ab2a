#pragma once

#include <string>

namespace kx {

// A private folder (mode 0700) for the scratch files of one command. It
// lives under the user's runtime folder ($XDG_RUNTIME_DIR, kept in memory
// on a Linux desktop) when that is a private folder of this user, else
// under $TMPDIR or /tmp. Its name, "kx-trux-PID-XXXXXX", carries the process
// id, so that a later run can tell that its program is gone. When the object
// goes, on every way out, the files left in it are overwritten with zeros
// and removed with it.
class ScratchFolder {
public:
    // Throws IoError when the folder cannot be made.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const;

    // Disposes of a scratch file: overwrites it with zeros, cuts it to zero
    // length and deletes it. Throws IoError at the step that fails.
    static void dispose(const std::string& path);

private:
    std::string path_;
    int lock_fd_ = -1;  // the folder, locked while this program uses it
};

// Removes the scratch folders that programs of this user left when they
// were killed: those whose process no longer runs and that no program holds
// locked, under the runtime folder and the temporary folder. Their files are
// overwritten with zeros first.
// Folders that cannot be removed are left; nothing is reported.
void remove_stale_scratch_folders();

}  // namespace kx
