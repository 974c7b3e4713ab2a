/*
 * Checks path joining and file-name extraction, the choice of data folder from XDG_DATA_HOME or
 * HOME, and the range of the clock since midnight. DataFolderTest records both variables before
 * each test and sets them again afterwards.
 */
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/paths.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(JoinPath, AddsOneSlashOnlyWhenMissing) {
    EXPECT_EQ(join_path("/home/ann", "a.txt"), "/home/ann/a.txt");
    // A base that already ends in a slash, including the root, gets no second slash.
    EXPECT_EQ(join_path("/", "a.txt"), "/a.txt");
    EXPECT_EQ(join_path("/tmp/", "a.txt"), "/tmp/a.txt");
    EXPECT_EQ(file_name_of("/tmp/x/a.txt"), "a.txt");
    EXPECT_EQ(file_name_of("a.txt"), "a.txt");
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("XDG_DATA_HOME")) saved_xdg_ = v;
        if (const char* v = std::getenv("HOME")) saved_home_ = v;
    }
    void TearDown() override {
        ::setenv("XDG_DATA_HOME", saved_xdg_.c_str(), 1);
        ::setenv("HOME", saved_home_.c_str(), 1);
    }
    std::string saved_xdg_, saved_home_;
};

TEST_F(DataFolderTest, FollowsXdgDataHomeElseHome) {
    ::setenv("XDG_DATA_HOME", "/x/data", 1);
    EXPECT_EQ(data_folder(), "/x/data/kx-trux");
    ::setenv("XDG_DATA_HOME", "", 1);
    ::setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(data_folder(), "/home/ann/.local/share/kx-trux");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(data_folder(), "/home/ann/.local/share/kx-trux");
}

TEST(Clock, MillisecondsSinceMidnightStayWithinADay) {
    // A day has 24·60·60·1000 = 86,400,000 milliseconds; the value must stay below that.
    EXPECT_LT(milliseconds_since_midnight_utc(), 24u * 60 * 60 * 1000);
}

}  // namespace
}  // namespace kx
