#include "platform/file_ops.h"
#include "platform/qt/document_io.h"
#include "support/temp_folder.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace kx {
namespace {

// Plain text is written as the characters the editor holds, with CR LF line
// ends: nothing is turned into something else on the way.
TEST(PlainTextSave, KeepsEveryCharacterAndEndsLinesWithCrLf) {
    test::TempFolder folder;
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QString::fromUtf8("a\xC2\xA0" "b caf\xC3\xA9"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second"));
    cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("line"));
    const QString path = QString::fromStdString(folder.file("plain.txt"));
    save_document_file(document, path, EditorMode::plain_text);
    EXPECT_EQ(read_file(folder.file("plain.txt")), "a\xC2\xA0" "b caf\xC3\xA9\r\nsecond\r\nline");
}

}  // namespace
}  // namespace kx
