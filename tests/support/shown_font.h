#pragma once

// The font the editor shows a character in.
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

namespace kx::test {

// The character at `position` of `document`: its own font properties over
// the document's default font, as the editor lays it out.
inline QFont shown_font(QTextDocument& document, int position) {
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1);
    return cursor.charFormat().font().resolve(document.defaultFont());
}

}  // namespace kx::test
