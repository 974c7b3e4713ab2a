/*
 * Tests the byte reader, the byte writer and the file helpers against real files in a temporary
 * folder. They check both the bytes that come back and the numeric I/O codes carried by the
 * errors. Each error case wraps the failing call in a lambda and compares what io_code_of gives
 * for it with the expected code. The cases cover reading, skipping and seeking over a large file,
 * open failures, disk full at close, deleting files and comparing their identity, private folders,
 * names that are not regular files, and reading a FIFO.
 */
#include "platform/byte_file.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "support/child_process.h"
#include "support/io_code.h"
#include "support/not_files.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kx {
namespace {

using test::io_code_of;

class ByteFileTest : public ::testing::Test {
protected:
    test::TempFolder folder;
};

TEST_F(ByteFileTest, WrittenBytesReadBackWithSizeAndEnd) {
    std::string path = folder.file("data.bin");
    std::string content(200'000, '\0');
    // Byte i holds (7·i) mod 256, so neighbouring offsets differ and a wrong position shows; index
    // 100,000 gives 700,000 − 2734·256 = 96.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    write_file(path, content);

    ByteReader reader(path);
    EXPECT_EQ(reader.size(), content.size());
    EXPECT_EQ(reader.read_byte(), 0);
    // After reading byte 0 the position is 1, so skipping 99,999 lands exactly on 100,000.
    reader.skip(99'999);
    EXPECT_EQ(reader.position(), 100'000u);
    EXPECT_EQ(reader.read_byte(), static_cast<std::uint8_t>(content[100'000]));
    // At the last byte the reader is not yet at its end; only reading that byte gets it there.
    reader.seek(content.size() - 1);
    EXPECT_FALSE(reader.at_end());
    reader.read_byte();
    EXPECT_TRUE(reader.at_end());
    // Reading past the end is code 100, the code io_error_test expects to read "Read beyond end of
    // file".
    EXPECT_EQ(io_code_of([&] { reader.read_byte(); }), 100);
    EXPECT_EQ(read_file(path), content);
}

TEST_F(ByteFileTest, ShortReadsAndSkipsPastTheEndAreErrors) {
    std::string path = folder.file("short");
    write_file(path, "abc");
    ByteReader reader(path);
    std::uint8_t buffer[8];
    // read_some returns the count it got (3 of 8) without failing, while read_exact and skip
    // asking for 4 of 3 bytes fail with code 100.
    EXPECT_EQ(reader.read_some(buffer, 8), 3u);
    reader.seek(0);
    EXPECT_EQ(io_code_of([&] { reader.read_exact(buffer, 4); }), 100);
    reader.seek(0);
    EXPECT_EQ(io_code_of([&] { reader.skip(4); }), 100);
}

TEST_F(ByteFileTest, OpenFailuresCarryTheirCodes) {
    EXPECT_EQ(io_code_of([&] { ByteReader r(folder.file("missing")); }), 2);
    // A folder given as the file to read is refused with code 5 (access denied).
    EXPECT_EQ(io_code_of([&] { ByteReader r(folder.path()); }), 5);
    EXPECT_EQ(io_code_of([&] { ByteWriter w(folder.file("no/such/folder")); }), 2);
    // A wildcard name is refused with code 123 before anything is created, so no file named
    // "*.txt" appears.
    EXPECT_EQ(io_code_of([&] { ByteWriter w(folder.file("*.txt")); }), 123);
    EXPECT_FALSE(file_exists(folder.file("*.txt")));
    write_file(folder.file("plain"), "x");
    // Treating a plain file as a folder gives code 3, the code io_error_test maps from ENOTDIR.
    EXPECT_EQ(io_code_of([&] { ByteReader r(folder.file("plain/inner")); }), 3);
    // A 5000-character name is too long for the file system, which io_error_test maps from
    // ENAMETOOLONG to 123.
    EXPECT_EQ(io_code_of([&] { ByteWriter w(std::string(5000, 'n')); }), 123);
}

TEST_F(ByteFileTest, ReadOnlyFileOpensForReading) {
    std::string path = folder.file("readonly");
    write_file(path, "text");
    ::chmod(path.c_str(), 0444);
    ByteReader reader(path);
    EXPECT_EQ(reader.size(), 4u);
}

TEST_F(ByteFileTest, ReadOnlyFolderRefusesCreation) {
    // The superuser ignores permission bits, so the refusal could not be seen.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ::chmod(folder.path().c_str(), 0555);
    EXPECT_EQ(io_code_of([&] { ByteWriter w(folder.file("new")); }), 5);
}

TEST(ByteWriterDiskFull, FlushReportsDiskFull) {
    if (!file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Opening /dev/full and writing to it are expected not to throw; the failure shows at close as
    // code 101 (disk full).
    ByteWriter writer("/dev/full");
    writer.write(std::string(100, 'x'));
    EXPECT_EQ(io_code_of([&] { writer.close(); }), 101);
}

TEST_F(ByteFileTest, DeleteAndSameFile) {
    std::string a = folder.file("a");
    write_file(a, "1");
    // same_file compares the files themselves, not how their paths are spelled. A "./" path or a
    // symlink to the same file matches, a second file with equal content does not, and a missing
    // file gives false rather than an error.
    EXPECT_TRUE(same_file(a, folder.path() + "/./a"));
    ASSERT_EQ(::symlink(a.c_str(), folder.file("link").c_str()), 0);
    EXPECT_TRUE(same_file(a, folder.file("link")));
    write_file(folder.file("b"), "1");
    EXPECT_FALSE(same_file(a, folder.file("b")));
    EXPECT_FALSE(same_file(a, folder.file("missing")));
    delete_file(a);
    EXPECT_FALSE(file_exists(a));
    // Deleting a file that is already gone is code 2.
    EXPECT_EQ(io_code_of([&] { delete_file(a); }), 2);
}

TEST_F(ByteFileTest, PrivateFoldersAreCreatedWithMode0700) {
    std::string nested = folder.file("one/two/three");
    // Every missing level of the nested path is created.
    make_private_folders(nested);
    struct stat st {};
    ASSERT_EQ(::stat(nested.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Calling it again on folders that already exist is no error.
    EXPECT_NO_THROW(make_private_folders(nested));
    write_file(folder.file("file"), "");
    // A path that names an existing file is refused with code 3.
    EXPECT_EQ(io_code_of([&] { make_private_folders(folder.file("file")); }), 3);
}

TEST_F(ByteFileTest, NamesThatAreNoFilesAreRefusedWithoutWaiting) {
    for (const test::NotAFile& name : test::make_not_files(folder)) {
        // In a child process: a reader that waited on the FIFO would hang the test.
        test::ChildEnd end = test::run_in_child(
            [&] {
                // Each name is opened once as a regular file only and once as a file or pipe. Each
                // attempt must throw NotAFileError with access_denied.
                for (ReadFrom from : {ReadFrom::regular_file, ReadFrom::file_or_pipe}) {
                    // In file_or_pipe mode a FIFO is accepted, and opening it would wait for a
                    // writer, so FIFO kinds are only tried in regular_file mode.
                    if (from == ReadFrom::file_or_pipe && name.kind.find("fifo") != std::string::npos) continue;
                    try {
                        ByteReader reader(name.path, from);
                        // The child's exit codes tell the failures apart: 1 if a reader opened, 2
                        // for a wrong code, 3 if read_file did not deny access, 0 when all were
                        // refused.
                        return 1;
                    } catch (const NotAFileError& error) {
                        if (error.code() != io_code::access_denied) return 2;
                    }
                }
                return io_code_of([&] { read_file(name.path); }) == io_code::access_denied ? 0 : 3;
            },
            20);
        // The test passes only when the child exits normally with 0. The message reports any
        // signal that ended it.
        EXPECT_TRUE(end.exited && end.code == 0) << name.kind << ": code " << end.code << ", signal " << end.signal;
    }
}

TEST_F(ByteFileTest, APhraseMayComeThroughAPipe) {
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The writer is a child process; the reader waits for it, as a shell's "<(command)" does.
    const pid_t writer = ::fork();
    if (writer == 0) {
        // Opening the write end blocks until the reader below opens the FIFO.
        int fd = ::open(fifo.c_str(), O_WRONLY);
        // 14 is the length of "a long phrase\n"; the child's exit status reports whether the whole
        // line went through.
        bool written = fd >= 0 && ::write(fd, "a long phrase\n", 14) == 14;
        ::_exit(written ? 0 : 1);
    }
    // In file_or_pipe mode read_file reads until the child closes its end by exiting.
    EXPECT_EQ(read_file(fifo, ReadFrom::file_or_pipe), "a long phrase\n");
    int status = 0;
    ::waitpid(writer, &status, 0);
    // Waiting on the child both reaps it and shows whether its write succeeded.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace kx
