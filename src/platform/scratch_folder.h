#pragma once

#include <string>

namespace kx {

// A private folder (mode 0700) under the system's temporary folder for the
// scratch files of one command. Whatever is left in it is emptied and
// removed with it when the object goes, on every way out.
class ScratchFolder {
public:
    // Throws IoError when the folder cannot be made.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const;

    // Disposes of a scratch file: cuts it to zero length and deletes it.
    // Throws IoError at the step that fails.
    static void dispose(const std::string& path);

private:
    std::string path_;
};

}  // namespace kx
