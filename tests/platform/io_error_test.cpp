/*
 * Checks how IoError turns errno values into the program's numeric codes and texts. It also checks
 * the texts of the program's own codes and the refusal of wildcard names. A parameterized suite
 * runs one mapping case per errno value, each giving the code and the exact what() text.
 */
#include "platform/io_error.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace kx {
namespace {

// One case: the errno value given to from_errno, the code expected back and the expected what()
// text.
struct ErrnoCase {
    int err;
    int code;
    const char* text;
};

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, GivesCodeAndText) {
    IoError error = IoError::from_errno(GetParam().err);
    EXPECT_EQ(error.code(), GetParam().code);
    EXPECT_STREQ(error.what(), GetParam().text);
}

// Several errno values share one code: EMFILE and ENFILE give 4, the denial family gives 5, ENOSPC
// and EDQUOT give 101. Values without a text of their own keep a code with the text "I/O error N",
// so EIO ends up at 5 but with the generic text.
INSTANTIATE_TEST_SUITE_P(Errno, ErrnoMapping,
                         ::testing::Values(ErrnoCase{ENOENT, 2, "File not found"},
                                           ErrnoCase{ENOTDIR, 3, "Invalid filename"},
                                           ErrnoCase{EMFILE, 4, "Too many open files"},
                                           ErrnoCase{ENFILE, 4, "Too many open files"},
                                           ErrnoCase{EACCES, 5, "File access denied"},
                                           ErrnoCase{EPERM, 5, "File access denied"},
                                           ErrnoCase{EROFS, 5, "File access denied"},
                                           ErrnoCase{EISDIR, 5, "File access denied"},
                                           ErrnoCase{ETXTBSY, 5, "File access denied"},
                                           ErrnoCase{ENOSPC, 101, "Disk full"},
                                           ErrnoCase{EDQUOT, 101, "Disk full"},
                                           ErrnoCase{ENAMETOOLONG, 123, "I/O error 123"},
                                           // EIO is 5 but is not "File access denied".
                                           ErrnoCase{EIO, 5, "I/O error 5"},
                                           ErrnoCase{EFBIG, EFBIG, "I/O error 27"}));

TEST(IoErrorText, ProgramCodes) {
    EXPECT_EQ(io_error_text(100), "Read beyond end of file");
    EXPECT_EQ(io_error_text(106), "Invalid numeric input");
    // A code with no text of its own is given the generic "I/O error N" form.
    EXPECT_EQ(io_error_text(32), "I/O error 32");
}

TEST(IoErrorText, WildcardNamesAreRefused) {
    // Both '*' and '?' count as wildcards, whether at the start, in the middle or as the whole
    // name.
    for (const char* name : {"/tmp/*.txt", "a?b", "*"}) {
        try {
            reject_wildcard_name(name);
            ADD_FAILURE() << name;
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), 123);
            EXPECT_STREQ(error.what(), "I/O error 123");
        }
    }
    // Spaces and dots in a name are no wildcard and pass.
    EXPECT_NO_THROW(reject_wildcard_name("/tmp/plain name.txt"));
}

}  // namespace
}  // namespace kx
