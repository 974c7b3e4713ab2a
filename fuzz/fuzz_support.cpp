/*
 * Gives the fuzz targets one temporary folder per process and small file helpers. The folder is
 * made by mkdtemp on the first call to scratch_folder, which also points XDG_DATA_HOME inside it.
 * It is deleted when statics are destroyed at exit. scratch_file only joins a name to it, put_file
 * and remove_file write and delete whole files, and fail ends the run.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kx::fuzz {
namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kx-fuzz-XXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX inside the string's own buffer, so path_ gets the
        // name actually made.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
        // Set once, before any reader looks for its data folder.
        ::setenv("XDG_DATA_HOME", (path_ + "/data-home").c_str(), 1);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

const std::string& scratch_folder() {
    static const ScratchFolder folder;
    return folder.path();
}

std::string scratch_file(const std::string& name) { return scratch_folder() + "/" + name; }

void put_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing first flushes the buffer, so a failed flush also shows in the stream state checked
    // next.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

void put_file(const std::string& path, std::string_view content) {
    put_file(path, reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
}

void remove_file(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace kx::fuzz
