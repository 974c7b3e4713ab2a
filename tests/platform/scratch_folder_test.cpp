/*
 * Checks ScratchFolder, a private per-process folder for working files, and
 * remove_stale_scratch_folders, which clears such folders left by programs that have ended. The
 * fixture points XDG_RUNTIME_DIR and TMPDIR at folders inside a test folder, and
 * EnvironmentOverride restores both afterwards. The tests check where the folder is placed, its
 * name and its mode. They also check that it goes with its files' data when the object is
 * destroyed, even while an exception unwinds, and that dispose erases one file's data. The last
 * tests check which leftover folders the start-up cleanup removes and which it keeps.
 */
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "platform/scratch_folder.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kx {
namespace {

// Sets an environment variable (or unsets it, for nothing) for the life of
// the object.
class EnvironmentOverride {
public:
    // The old value is recorded before the change; an empty optional means the variable is unset.
    EnvironmentOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~EnvironmentOverride() {
        // Puts the recorded value back, or unsets the variable if it had none.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // string literal.
    const char* name_;
    std::optional<std::string> old_;
};

bool folder_exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder name is compared with a trailing "/" appended, so "/tmpx/a" is not counted as under
// "/tmp".
bool under(const std::string& path, const std::string& folder) { return path.rfind(folder + "/", 0) == 0; }

// The id of a process that has ended.
pid_t ended_pid() {
    // The child exits at once, and after waitpid the returned id belongs to no running process,
    // unless it is reused.
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A temporary folder and a private runtime folder, both inside a test folder.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime folder is made private (0700); a folder open to others, like the 0755 one in
        // the next test, is rejected as a runtime folder.
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(temporary.c_str(), 0777), 0);
    }

    test::TempFolder test_folder;
    // Members are set up in declaration order: test_folder before the paths built from it, and the
    // paths before the overrides that use them.
    const std::string runtime = test_folder.file("runtime");
    const std::string temporary = test_folder.file("tmp");
    EnvironmentOverride runtime_variable{"XDG_RUNTIME_DIR", runtime};
    EnvironmentOverride temporary_variable{"TMPDIR", temporary};
};

TEST_F(ScratchFolderTest, IsPrivateUnderTheRuntimeFolderAndNamedWithTheProcess) {
    ScratchFolder scratch;
    EXPECT_TRUE(under(scratch.path(), runtime)) << scratch.path();
    // The name after "runtime/" must start with "kx-trux-<this process id>-".
    const std::string name = scratch.path().substr(runtime.size() + 1);
    EXPECT_EQ(name.rfind("kx-trux-" + std::to_string(::getpid()) + "-", 0), 0u) << name;
    struct stat info {};
    ASSERT_EQ(::stat(scratch.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(scratch.file("SCREEN"), scratch.path() + "/SCREEN");
}

TEST_F(ScratchFolderTest, WithoutAPrivateRuntimeFolderItGoesUnderTheTemporaryFolder) {
    const std::string open_folder = test_folder.file("open");
    ASSERT_EQ(::mkdir(open_folder.c_str(), 0755), 0);
    // Unset, empty, relative, not private (0755) and missing values of XDG_RUNTIME_DIR each fall
    // back to TMPDIR.
    for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>(""),
                                                     std::optional<std::string>("runtime"),
                                                     std::optional<std::string>(open_folder),
                                                     std::optional<std::string>(test_folder.file("missing"))}) {
        EnvironmentOverride variable("XDG_RUNTIME_DIR", value);
        ScratchFolder scratch;
        EXPECT_TRUE(under(scratch.path(), temporary)) << value.value_or("(unset)");
    }
    // With neither variable set, the folder goes under /tmp.
    EnvironmentOverride no_runtime("XDG_RUNTIME_DIR", std::nullopt);
    EnvironmentOverride no_tmpdir("TMPDIR", std::nullopt);
    ScratchFolder scratch;
    EXPECT_TRUE(under(scratch.path(), "/tmp")) << scratch.path();
}

TEST_F(ScratchFolderTest, GoesWithEverythingInItEvenWhenAnErrorUnwinds) {
    std::string path;
    try {
        ScratchFolder scratch;
        path = scratch.path();
        write_file(scratch.file("SCREEN"), "left behind");
        write_file(scratch.file("input"), "also left");
        // A second name outside shows that the data went, not only the name.
        ASSERT_EQ(::link(scratch.file("input").c_str(), test_folder.file("witness").c_str()), 0);
        throw std::runtime_error("the command failed");
    } catch (const std::runtime_error&) {
    }
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(folder_exists(path));
    // The hard link keeps the data reachable from outside. It reads empty, so the file's bytes
    // were cleared and not only its name removed.
    EXPECT_EQ(read_file(test_folder.file("witness")), "");
}

TEST_F(ScratchFolderTest, DisposeErasesTheFile) {
    ScratchFolder scratch;
    std::string file = scratch.file("SCREEN");
    write_file(file, "secret");
    ASSERT_EQ(::link(file.c_str(), test_folder.file("witness").c_str()), 0);
    ScratchFolder::dispose(file);
    EXPECT_FALSE(file_exists(file));
    // The witness reads empty: dispose clears the data, not only the name.
    EXPECT_EQ(read_file(test_folder.file("witness")), "");
}

TEST_F(ScratchFolderTest, UnwritableTemporaryFolderIsAnIoError) {
    EnvironmentOverride no_runtime("XDG_RUNTIME_DIR", std::nullopt);
    EnvironmentOverride missing("TMPDIR", test_folder.file("no-such-folder"));
    // A TMPDIR naming a missing folder makes construction throw IoError.
    EXPECT_THROW(ScratchFolder{}, IoError);
}

TEST_F(ScratchFolderTest, FoldersOfProgramsThatNoLongerRunAreErasedAtStartUp) {
    const pid_t dead = ended_pid();
    const auto folder_named = [&](const std::string& base, const std::string& name) {
        const std::string path = base + "/" + name;
        EXPECT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
        write_file(path + "/SCREEN", "plaintext of a killed run");
        return path;
    };
    // A stale name is "kx-trux-", the id of an ended process, "-" and six characters; one is
    // placed under each of the two folders.
    const std::string dead_name = "kx-trux-" + std::to_string(dead) + "-abcdef";
    const std::string stale_runtime = folder_named(runtime, dead_name);
    const std::string stale_temporary = folder_named(temporary, dead_name);
    ASSERT_EQ(::link((stale_runtime + "/SCREEN").c_str(), test_folder.file("witness").c_str()), 0);
    // Kept: a running parent's folder, this process's own folder, a name without a process id, a
    // suffix that is not six characters long, and another prefix.
    const std::string kept[] = {
        folder_named(runtime, "kx-trux-" + std::to_string(::getppid()) + "-abcdef"),  // its program runs
        folder_named(runtime, "kx-trux-" + std::to_string(::getpid()) + "-abcdef"),   // this program's
        folder_named(runtime, "kx-trux-abcdef"),                                      // no process id
        folder_named(runtime, "kx-trux-" + std::to_string(dead) + "-toolongname"),    // not a scratch name
        folder_named(runtime, "notes-" + std::to_string(dead) + "-abcdef"),
    };
    // A link with a scratch folder's name is not followed.
    const std::string elsewhere = folder_named(test_folder.path(), "elsewhere");
    // The link has a stale scratch name. The cleanup must not follow it, so the folder it points
    // to keeps its file.
    const std::string link = runtime + "/kx-trux-" + std::to_string(dead) + "-linked";
    ASSERT_EQ(::symlink(elsewhere.c_str(), link.c_str()), 0);
    // Another user's folder is theirs to clear.
    std::string foreign;
    // Only the superuser may give a folder another owner, so the foreign-owner case runs only
    // then.
    if (::geteuid() == 0) {
        foreign = folder_named(temporary, "kx-trux-" + std::to_string(dead) + "-others");
        ASSERT_EQ(::chown(foreign.c_str(), 4321, 4321), 0);
    }

    remove_stale_scratch_folders();

    EXPECT_FALSE(folder_exists(stale_runtime));
    EXPECT_FALSE(folder_exists(stale_temporary));
    // The witness reads empty, so the stale folder's file data was erased, not only unlinked.
    EXPECT_EQ(read_file(test_folder.file("witness")), "");
    for (const std::string& path : kept) EXPECT_TRUE(file_exists(path + "/SCREEN")) << path;
    EXPECT_EQ(read_file(elsewhere + "/SCREEN"), "plaintext of a killed run");
    if (!foreign.empty()) {
        EXPECT_TRUE(file_exists(foreign + "/SCREEN"));
    }
}

TEST_F(ScratchFolderTest, AFolderItsProgramHoldsIsKeptWhateverItsProcessId) {
    // A program in another process id namespace shows a process id this
    // one cannot see; the lock it holds on its folder keeps the folder.
    const std::string path = runtime + "/kx-trux-" + std::to_string(ended_pid()) + "-abcdef";
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    write_file(path + "/SCREEN", "plaintext of a running command");
    const int held = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // An exclusive flock on the folder's own descriptor marks it as held; the cleanup must leave
    // it.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    remove_stale_scratch_folders();
    EXPECT_EQ(read_file(path + "/SCREEN"), "plaintext of a running command");

    ::close(held);
    // Once the descriptor is closed the lock is gone, and the next cleanup removes the folder.
    remove_stale_scratch_folders();
    EXPECT_FALSE(folder_exists(path));
}

}  // namespace
}  // namespace kx
