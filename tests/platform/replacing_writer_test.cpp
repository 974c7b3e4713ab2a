/*
 * Checks ReplacingWriter, which writes new content to a hidden partial file beside the target.
 * Only on commit does that content take the target's name, so an uncommitted writer leaves the old
 * file whole and removes its partial file. The tests watch the folder's names during and after
 * writing and the modes given to replaced and new files. They also cover links, FIFOs, devices and
 * read-only folders that are written in place, a full disk, and remove_unfinished_replacements,
 * which clears the partial files of writers not yet committed.
 */
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "platform/replacing_writer.h"
#include "support/full_disk.h"
#include "support/io_code.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kx {
namespace {

using test::io_code_of;

// Keeps the permission and special bits (07777), and gives 0 when stat fails, so a missing file
// compares as mode 0.
mode_t mode_of(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets the process's umask for the life of the object.
class UmaskOverride {
public:
    // umask returns the previous mask, which the destructor puts back. Copying is deleted so the
    // old mask cannot be restored twice.
    explicit UmaskOverride(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskOverride() { ::umask(old_); }
    UmaskOverride(const UmaskOverride&) = delete;
    UmaskOverride& operator=(const UmaskOverride&) = delete;

private:
    mode_t old_;
};

class ReplacingWriterTest : public ::testing::Test {
protected:
    test::TempFolder folder;

    // Every name in the folder, hidden ones too, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        // readdir also lists "." and "..", which are dropped. Sorting makes the comparisons below
        // independent of directory order.
        if (DIR* dir = ::opendir(folder.path().c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..") found.push_back(name);
            }
            ::closedir(dir);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    std::size_t files_in_folder() const { return names().size(); }
};

TEST_F(ReplacingWriterTest, ReplacesTheContentAndKeepsThePermissions) {
    const std::string path = folder.file("letter.rtf");
    // The old content is longer than the new, so a leftover tail would show if the file were
    // overwritten rather than replaced.
    write_file(path, "old content, longer than the new one");
    ::chmod(path.c_str(), 0640);
    ReplacingWriter writer(path);
    writer.write("new");
    writer.commit();
    EXPECT_EQ(read_file(path), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // One name only: no partial file is left behind after commit.
    EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(ReplacingWriterTest, WhileWrittenTheNewContentIsAHiddenPrivatePartialFile) {
    const std::string path = folder.file("letter.rtf");
    write_file(path, "old");
    ::chmod(path.c_str(), 0644);
    ReplacingWriter writer(path);
    writer.write(std::string(100'000, 'n'));
    const std::vector<std::string> during = names();
    ASSERT_EQ(during.size(), 2u);
    // Two names during writing: the partial file sorts first because '.' comes before 'l'.
    const std::string partial = during.front();
    EXPECT_EQ(partial.rfind(".letter.rtf.partial-", 0), 0u) << partial;
    // The suffix has six characters, the length of the XXXXXX template.
    EXPECT_EQ(partial.size(), std::string(".letter.rtf.partial-XXXXXX").size());
    // The partial file is 0600 whatever the old file's mode, and the old content stays readable
    // until commit.
    EXPECT_EQ(mode_of(folder.file(partial)), 0600u);
    EXPECT_EQ(read_file(path), "old");
    writer.commit();
    EXPECT_EQ(names(), std::vector<std::string>{"letter.rtf"});
    EXPECT_EQ(read_file(path), std::string(100'000, 'n'));
    // After commit the file has the old file's 0644 again.
    EXPECT_EQ(mode_of(path), 0644u);
}

TEST_F(ReplacingWriterTest, ANewFileGetsTheModeAnOrdinaryCreateGives) {
    // A new file must get 0666 & ~mask; for example 027 gives 0640 and 002 gives 0664.
    for (mode_t mask : {022, 077, 002, 027}) {
        UmaskOverride umask(mask);
        const std::string path = folder.file("new-" + std::to_string(mask));
        ReplacingWriter writer(path);
        writer.write("text");
        writer.commit();
        // std::oct prints the mask in octal in the failure message.
        EXPECT_EQ(mode_of(path), 0666u & ~mask) << std::oct << mask;
    }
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
    {
        ReplacingWriter writer(folder.file("never.txt"));
        writer.write("never complete");
    }
    EXPECT_EQ(names(), std::vector<std::string>{"letter.rtf"});
}

TEST_F(ReplacingWriterTest, AFullDiskLeavesTheOldFileWhole) {
    const std::string path = folder.file("message.kx");
    write_file(path, "the old message");
    {
        ReplacingWriter writer(path);
        writer.write(std::string(1000, 'a'));
        // The disk under the folder is filled after the partial file already holds 1000 bytes.
        // Either the further 200,000 bytes or the commit must then fail with disk_full.
        ASSERT_EQ(test::fill_disk_under(folder.path()), 1);
        EXPECT_EQ(io_code_of([&] {
                      writer.write(std::string(200'000, 'b'));
                      writer.commit();
                  }),
                  io_code::disk_full);
        // The old content is still whole while the failed writer is alive.
        EXPECT_EQ(read_file(path), "the old message");
    }
    // Once the writer is destroyed, its partial file is gone as well.
    EXPECT_EQ(names(), std::vector<std::string>{"message.kx"});
}

TEST_F(ReplacingWriterTest, ASignalHandlerCanRemoveTheUnfinishedFiles) {
    const std::string path = folder.file("message.kx");
    write_file(path, "the old message");
    ReplacingWriter first(path);
    ReplacingWriter second(folder.file("other.kx"));
    first.write("new");
    second.write("new");
    // Three names: the old message and two partial files; other.kx itself does not exist yet.
    ASSERT_EQ(names().size(), 3u);
    // Removes the partial files of both open writers and leaves the targets untouched.
    remove_unfinished_replacements();
    EXPECT_EQ(names(), std::vector<std::string>{"message.kx"});
    EXPECT_EQ(read_file(path), "the old message");

    ReplacingWriter committed(path);
    committed.write("done");
    committed.commit();
    // A commit that is already done is not undone by a later call.
    remove_unfinished_replacements();
    EXPECT_EQ(read_file(path), "done");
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
    // Writing through a symlink replaces the file it points to; the link stays a link.
    ReplacingWriter writer(link);
    writer.write("new");
    writer.commit();
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(read_file(real), "new");
}

TEST_F(ReplacingWriterTest, ADanglingLinkIsReplacedNotWrittenThrough) {
    const std::string link = folder.file("link.txt");
    // The link points at a name that does not exist. The link itself is replaced by a regular
    // file, and nothing is created under the name it pointed to.
    ASSERT_EQ(::symlink(folder.file("planted").c_str(), link.c_str()), 0);
    ReplacingWriter writer(link);
    writer.write("new");
    writer.commit();
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(read_file(link), "new");
    EXPECT_FALSE(file_exists(folder.file("planted")));
}

TEST_F(ReplacingWriterTest, AFifoIsWrittenInPlace) {
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader is there first, so the writer's open does not wait.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    {
        ReplacingWriter writer(fifo);
        writer.write("through the pipe");
        // The content goes straight into the pipe; no partial file appears beside the FIFO.
        writer.commit();
    }
    char buffer[64] = {};
    ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    // A failed or empty read (got ≤ 0) counts as no text.
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "through the pipe");
    EXPECT_EQ(names(), std::vector<std::string>{"fifo"});
}

TEST_F(ReplacingWriterTest, AFileInAFolderWhereNothingCanBeMadeIsWrittenInPlace) {
    if (::geteuid() == 0) GTEST_SKIP() << "root makes files in read-only folders";
    const std::string path = folder.file("shared.txt");
    write_file(path, "old");
    ::chmod(folder.path().c_str(), 0555);
    ReplacingWriter writer(path);
    writer.write("new");
    writer.commit();
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(read_file(path), "new");
}

TEST_F(ReplacingWriterTest, ALongNameGetsAShortenedPartialName) {
    // A name of 255 characters leaves no room for the dot prefix and random suffix, so the partial
    // name must be shortened. Afterwards only the target remains.
    const std::string path = folder.file(std::string(255, 'n'));
    ReplacingWriter writer(path);
    writer.write("text");
    writer.commit();
    EXPECT_EQ(read_file(path), "text");
    EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(ReplacingWriterTest, DevicesAreWrittenInPlace) {
    // Devices are written in place. /dev/null accepts the data, and the failure on /dev/full
    // surfaces as an IoError at commit.
    ReplacingWriter writer("/dev/null");
    writer.write("discarded");
    EXPECT_NO_THROW(writer.commit());
    ReplacingWriter full("/dev/full");
    full.write("no room");
    EXPECT_THROW(full.commit(), IoError);
}

TEST_F(ReplacingWriterTest, AFileThatCannotBeCreatedIsAnIoError) {
    // Each failure happens at construction and leaves the folder empty.
    EXPECT_EQ(io_code_of([&] { ReplacingWriter(folder.file("no-such-folder/file.txt")); }), io_code::file_not_found);
    EXPECT_EQ(io_code_of([&] { ReplacingWriter(folder.file("*.txt")); }), io_code::invalid_name);
    EXPECT_EQ(io_code_of([&] { ReplacingWriter(folder.path()); }), io_code::access_denied);
    EXPECT_EQ(files_in_folder(), 0u);
}

TEST_F(ReplacingWriterTest, AFileTheUserMayNotWriteIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    const std::string path = folder.file("read-only.txt");
    write_file(path, "keep me");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // The writer refuses at construction with code 5, so a file the user may not write is not
    // swapped out by replacing it in the writable folder.
    EXPECT_EQ(io_code_of([&] { ReplacingWriter writer(path); }), 5);
    EXPECT_EQ(read_file(path), "keep me");
}

}  // namespace
}  // namespace kx
