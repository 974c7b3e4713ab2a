// The file type of messages as a desktop sees it: the installed
// shared-mime-info package, read through Qt's MIME database (as KDE's file
// manager reads it), tells messages of both variants from other files.
#include "platform/file_ops.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

#include <QMimeDatabase>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kx {
namespace {

const QString message_type = QStringLiteral("application/x-kx-trux-message");

class MessageTypeTest : public test::EngineFixture {
protected:
    // The database as an installed package leaves it: the system's types and
    // the program's, compiled together by update-mime-database (which the
    // package's dpkg trigger runs), and nothing else.
    static void SetUpTestSuite() {
        data_dirs_ = new test::TempFolder;
        const std::string mime = data_dirs_->file("mime");
        const std::string command = "mkdir -p '" + mime + "/packages' && cp /usr/share/mime/packages/*.xml '" +
                                    KX_SOURCE_DIR "/data/kx-trux-mime.xml' '" + mime +
                                    "/packages/' && update-mime-database '" + mime + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        ::setenv("XDG_DATA_DIRS", data_dirs_->path().c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete data_dirs_;
        data_dirs_ = nullptr;
    }

    QString type_of(const std::string& name, const std::string& content) {
        write_file(folder.file(name), content);
        return QMimeDatabase().mimeTypeForFile(QString::fromStdString(folder.file(name))).name();
    }

private:
    static inline test::TempFolder* data_dirs_ = nullptr;
};

TEST_F(MessageTypeTest, KnowsItsNameAndGlob) {
    const QMimeType type = QMimeDatabase().mimeTypeForName(message_type);
    ASSERT_TRUE(type.isValid());
    EXPECT_EQ(type.comment(), QStringLiteral("KX-TRUX encrypted message"));
    EXPECT_TRUE(type.globPatterns().contains(QStringLiteral("*.kx")));
    EXPECT_EQ(type.iconName(), QStringLiteral("application-x-kx-trux-message"));
}

TEST_F(MessageTypeTest, MessagesOfBothVariantsAreKnownByTheirContent) {
    const std::string letter = "Dear Ann,\r\nthe key is under the mat.\r\n";
    EXPECT_EQ(type_of("maximum", encrypt('M', letter, "open sesame")), message_type);
    EXPECT_EQ(type_of("empty maximum", encrypt('M', "", "open sesame")), message_type);
    // Random pattern bytes may begin like another format's short signature.
    std::string like_a_program = encrypt('M', letter, "open sesame");
    like_a_program.replace(0, 2, "MZ");
    EXPECT_EQ(type_of("like a program", like_a_program), message_type);
    EXPECT_EQ(type_of("email", encrypt('E', letter, "open sesame")), message_type);
    // A mail as saved from a mail program: its headers before the message.
    const std::string headers = "From: Bob <bob@example.org>\r\nSubject: tonight\r\n\r\nHi Ann,\r\n\r\n";
    EXPECT_EQ(type_of("saved mail", headers + encrypt('E', letter, "open sesame")), message_type);
    // Any file named *.kx.
    EXPECT_EQ(type_of("note.kx", "not really a message"), message_type);
}

TEST_F(MessageTypeTest, OtherFilesKeepTheirOwnType) {
    EXPECT_EQ(type_of("letter", "Dear Ann,\r\nthe key is under the mat.\r\n"), QStringLiteral("text/plain"));
    EXPECT_EQ(type_of("letter.rtf", "{\\rtf1\\ansi Dear Ann\\par}"), QStringLiteral("application/rtf"));
    // A text of 76-character lines ends its first lines where a maximum
    // message does; only four lines of exactly that length match.
    const std::string line(76, 'x');
    EXPECT_EQ(type_of("short lines", std::string(75, 'x') + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n"),
              QStringLiteral("text/plain"));
    // The stamp is looked for in the first 4 KiB only.
    EXPECT_NE(type_of("long mail", std::string(5000, 'x') + "\r\n" + encrypt('E', "hi", "open sesame")), message_type);
}

}  // namespace
}  // namespace kx
