/*
 * Makes, in a test's folder, names that open as something other than a regular file: a folder, a
 * FIFO, a bound Unix socket and a symbolic link to the FIFO. /dev/null is added as a device that
 * already exists. Each call needs a fresh folder, since creating any name that already exists
 * throws.
 */
#include "support/not_files.h"

#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kx::test {
namespace {

void make_socket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its NUL, so the path must be shorter than the array.
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    if (bound != 0) throw std::runtime_error("bind failed");
}

}  // namespace

std::vector<NotAFile> make_not_files(const TempFolder& folder) {
    std::vector<NotAFile> made{{"folder", folder.file("a-folder")},
                               {"fifo", folder.file("a-fifo")},
                               {"socket", folder.file("a-socket")},
                               {"link to a fifo", folder.file("a-link")},
                               {"device", "/dev/null"}};
    // Indexes follow the list above. The link is made to the FIFO's path, and the first failing
    // call stops the rest.
    if (::mkdir(made[0].path.c_str(), 0700) != 0 || ::mkfifo(made[1].path.c_str(), 0600) != 0 ||
        ::symlink(made[1].path.c_str(), made[3].path.c_str()) != 0)
        throw std::runtime_error("cannot make the test's names");
    make_socket(made[2].path);
    return made;
}

}  // namespace kx::test
