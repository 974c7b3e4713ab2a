/*
 * Checks that secure_erase overwrites a file's bytes, cuts it to nothing and removes its name,
 * reporting each step to an optional callback. It also checks what the call refuses: names with
 * wildcards, files it cannot write, symbolic links, and names that are not regular files. Refusals
 * surface as IoError codes and texts, read through io_code_of or a catch. Every refusal must leave
 * the name and anything it points to as it was. Each test works inside its own TempFolder.
 */
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "platform/secure_erase.h"
#include "support/child_process.h"
#include "support/io_code.h"
#include "support/not_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {
namespace {

using test::io_code_of;

// What lstat says a name is: "file", "link", "fifo", "folder", "other", or
// "" when it names nothing.
std::string kind_of(const std::string& path) {
    struct stat st {};
    // Uses lstat rather than stat, so a symbolic link is reported as a link and not as whatever it
    // points to.
    if (::lstat(path.c_str(), &st) != 0) return "";
    if (S_ISREG(st.st_mode)) return "file";
    if (S_ISLNK(st.st_mode)) return "link";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISDIR(st.st_mode)) return "folder";
    return "other";
}

class SecureEraseTest : public ::testing::Test {
protected:
    test::TempFolder folder;
};

TEST_F(SecureEraseTest, OverwritesCutsAndDeletes) {
    std::string path = folder.file("secret.txt");
    write_file(path, "0123456789");
    // A second name for the same data shows what the file held after each
    // step: the data is gone under every name.
    ASSERT_EQ(::link(path.c_str(), folder.file("witness").c_str()), 0);
    std::vector<std::string> seen;
    // The callback runs once per step; each entry records the witness's bytes, with "|gone" added
    // once the erased name no longer exists.
    secure_erase(path, [&](EraseStep) { seen.push_back(read_file(folder.file("witness")) + (file_exists(path) ? "" : "|gone")); });
    // The three steps in order: ten NUL bytes replace the ten characters (same length, new
    // content), then the file is cut to empty, then the name is removed.
    EXPECT_EQ(seen, (std::vector<std::string>{std::string(10, '\0'), "", "|gone"}));
    EXPECT_EQ(read_file(folder.file("witness")), "");

    // Erasing a name that was never there must not throw, and must not create the file.
    secure_erase(folder.file("never-there"));
    EXPECT_FALSE(file_exists(folder.file("never-there")));
}

TEST_F(SecureEraseTest, RefusesMasksAndKeepsUnwritableFiles) {
    // A name holding a wildcard is refused with code 123 and does not create a file of that name.
    EXPECT_EQ(io_code_of([&] { secure_erase(folder.file("*.txt")); }), 123);
    EXPECT_FALSE(file_exists(folder.file("*.txt")));
    // Root is skipped because its writes ignore the 0444 mode, so the file would be writable and
    // the refusal could not be tested.
    if (::geteuid() != 0) {
        std::string path = folder.file("readonly");
        write_file(path, "keep me");
        ::chmod(path.c_str(), 0444);
        // Code 5, with the content left whole: nothing is overwritten before the refusal.
        EXPECT_EQ(io_code_of([&] { secure_erase(path); }), 5);
        EXPECT_EQ(read_file(path), "keep me");
    }
}

TEST_F(SecureEraseTest, ALinkIsRefusedAndNeitherItNorItsTargetIsTouched) {
    const std::string target = folder.file("target.txt");
    write_file(target, "keep me");
    ASSERT_EQ(::symlink(target.c_str(), folder.file("link").c_str()), 0);
    ASSERT_EQ(::symlink(folder.file("nowhere").c_str(), folder.file("dangling").c_str()), 0);
    // Both a link to an existing file and a dangling link are refused in the same way.
    for (const std::string name : {"link", "dangling"}) {
        try {
            secure_erase(folder.file(name));
            ADD_FAILURE() << name << " was erased";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), io_code::access_denied) << name;
            EXPECT_STREQ(error.what(), erase_text::link_refused) << name;
        }
        // The link itself is still in place as a link after the refusal.
        EXPECT_EQ(kind_of(folder.file(name)), "link") << name;
    }
    EXPECT_EQ(read_file(target), "keep me");
    EXPECT_EQ(kind_of(folder.file("nowhere")), "");  // the dangling link created nothing
}

TEST_F(SecureEraseTest, WhatIsNoFileIsRefusedWithoutWaiting) {
    // Each entry gives a path and a kind string; kinds containing "link" are links, and the rest
    // expect the text of io_error_text(5).
    for (const test::NotAFile& name : test::make_not_files(folder)) {
        const std::string before = kind_of(name.path);
        // In a child process: an erase that waited on the FIFO would hang the test.
        test::ChildEnd end = test::run_in_child(
            [&] {
                try {
                    secure_erase(name.path);
                    // Child exit codes: 0 passes, 1 means the erase went through, 2 a wrong error
                    // code, and 3 a wrong message.
                    return 1;
                } catch (const IoError& error) {
                    if (error.code() != io_code::access_denied) return 2;
                    // The link to the FIFO is refused as a link.
                    const bool link = name.kind.find("link") != std::string::npos;
                    return (link ? erase_text::link_refused : io_error_text(5)) == std::string(error.what()) ? 0 : 3;
                }
            },
            20);
        // Fails if the child was killed by a signal, for example after hanging on the FIFO, or if
        // it exited with any code but 0.
        EXPECT_TRUE(end.exited && end.code == 0) << name.kind << ": code " << end.code << ", signal " << end.signal;
        EXPECT_EQ(kind_of(name.path), before) << name.kind;
    }
}

}  // namespace
}  // namespace kx
