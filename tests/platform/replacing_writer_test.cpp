#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "platform/replacing_writer.h"
#include "support/temp_folder.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

class ReplacingWriterTest : public ::testing::Test {
protected:
    test::TempFolder folder;

    std::size_t files_in_folder() const {
        std::size_t count = 0;
        if (DIR* dir = ::opendir(folder.path().c_str())) {
            while (dirent* entry = ::readdir(dir))
                if (entry->d_name[0] != '.') ++count;
            ::closedir(dir);
        }
        return count;
    }
};

TEST_F(ReplacingWriterTest, ReplacesTheContentAndKeepsThePermissions) {
    const std::string path = folder.file("letter.rtf");
    write_file(path, "old content, longer than the new one");
    ::chmod(path.c_str(), 0640);
    ReplacingWriter writer(path);
    writer.write("new");
    writer.commit();
    EXPECT_EQ(read_file(path), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(ReplacingWriterTest, AWriteThatNeverCompletesLeavesTheOldFileWhole) {
    const std::string path = folder.file("letter.rtf");
    write_file(path, "old content");
    {
        ReplacingWriter writer(path);
        writer.write("half of the new");
        // Gone without a commit, as when an error unwinds the save.
    }
    EXPECT_EQ(read_file(path), "old content");
    EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(ReplacingWriterTest, NewFilesAreCreated) {
    const std::string path = folder.file("new.txt");
    ReplacingWriter writer(path);
    writer.write("text");
    writer.commit();
    EXPECT_EQ(read_file(path), "text");
}

TEST_F(ReplacingWriterTest, ALinkStaysALinkToTheNewContent) {
    const std::string real = folder.file("real.txt");
    const std::string link = folder.file("link.txt");
    write_file(real, "old");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    ReplacingWriter writer(link);
    writer.write("new");
    writer.commit();
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(read_file(real), "new");
}

TEST_F(ReplacingWriterTest, DevicesAreWrittenInPlace) {
    ReplacingWriter writer("/dev/null");
    writer.write("discarded");
    EXPECT_NO_THROW(writer.commit());
    ReplacingWriter full("/dev/full");
    full.write("no room");
    EXPECT_THROW(full.commit(), IoError);
}

TEST_F(ReplacingWriterTest, AFileThatCannotBeCreatedIsAnIoError) {
    EXPECT_THROW(ReplacingWriter(folder.file("no-such-folder/file.txt")), IoError);
}

}  // namespace
}  // namespace kx
