#pragma once

#include <string>

namespace kx {

// A folder of the program's own, kept open while files are found or made in
// it. It must be a real folder (not a link) that belongs to the user; its
// mode is made 0700 whether it was just created or found looser. Anything
// else is refused with IoError 5, "File access denied".
class PrivateFolder {
public:
    enum class Missing { create, refuse };

    // Opens the folder at `path`. With Missing::create it is made when
    // missing, and so are its missing parents (mode 0700); otherwise a
    // missing folder is IoError 2.
    PrivateFolder(const std::string& path, Missing missing);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Opens the folder `name` inside this one, by the same rules.
    PrivateFolder(const PrivateFolder& parent, const std::string& name, Missing missing);

    // Opens the regular file `name` in this folder for reading and writing
    // (created with mode 0600 when missing and `missing` allows it) and
    // returns its descriptor, which the caller closes. The file must not be
    // a link, must be the user's own, and gets mode 0600 when found looser.
    int open_file(const std::string& name, Missing missing) const;

private:
    int fd_ = -1;
};

}  // namespace kx
