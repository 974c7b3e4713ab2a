#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "platform/scratch_folder.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace kx {
namespace {

// Points TMPDIR at a test folder for the life of the object.
class TemporaryFolderOverride {
public:
    explicit TemporaryFolderOverride(const std::string& path) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", path.c_str(), 1);
    }
    ~TemporaryFolderOverride() {
        if (old_.empty()) ::unsetenv("TMPDIR");
        else ::setenv("TMPDIR", old_.c_str(), 1);
    }
    TemporaryFolderOverride(const TemporaryFolderOverride&) = delete;
    TemporaryFolderOverride& operator=(const TemporaryFolderOverride&) = delete;

private:
    std::string old_;
};

bool folder_exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class ScratchFolderTest : public ::testing::Test {
protected:
    test::TempFolder tmp;
    TemporaryFolderOverride redirect{tmp.path()};
};

TEST_F(ScratchFolderTest, IsPrivateAndUnderTheTemporaryFolder) {
    ScratchFolder scratch;
    EXPECT_EQ(scratch.path().rfind(tmp.path() + "/", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(scratch.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(scratch.file("SCREEN"), scratch.path() + "/SCREEN");
}

TEST_F(ScratchFolderTest, GoesWithEverythingInItEvenWhenAnErrorUnwinds) {
    std::string path;
    try {
        ScratchFolder scratch;
        path = scratch.path();
        write_file(scratch.file("SCREEN"), "left behind");
        write_file(scratch.file("input"), "also left");
        throw std::runtime_error("the command failed");
    } catch (const std::runtime_error&) {
    }
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(folder_exists(path));
}

TEST_F(ScratchFolderTest, DisposeEmptiesAndDeletes) {
    ScratchFolder scratch;
    std::string file = scratch.file("SCREEN");
    write_file(file, "secret");
    ScratchFolder::dispose(file);
    EXPECT_FALSE(file_exists(file));
}

TEST_F(ScratchFolderTest, UnwritableTemporaryFolderIsAnIoError) {
    TemporaryFolderOverride missing{tmp.file("no-such-folder")};
    EXPECT_THROW(ScratchFolder{}, IoError);
}

}  // namespace
}  // namespace kx
