#pragma once

#include "richtext/rich_document.h"

class QTextDocument;

namespace kx {

// Replaces the content of `document` with `rich`: one block per paragraph
// with its alignment, one fragment per run with its face (none when the
// face is empty, so the document's default font shows), point size, bold,
// italic, underline, strike-out and colour (none for the automatic one).
// Line breaks become U+2028; CR and U+2029, which QTextDocument would take
// as paragraph ends, do too. The whole change is one undo step.
void set_rich_document(QTextDocument& document, const RichDocument& rich);

// The rich text of `document`: each block a paragraph (centre and right
// alignment kept, justified and left both left), each fragment a run. A
// format without a family or a point size takes the document's default
// font's; sizes are rounded to half points; weights from DemiBold up are
// bold; a foreground brush gives the colour. U+2028 becomes '\n'; objects
// such as images (U+FFFC) are left out.
RichDocument rich_document_of(const QTextDocument& document);

}  // namespace kx

// The editor's code outside namespace kx calls these unqualified, and a
// QTextDocument argument brings no lookup into kx.
using kx::rich_document_of;
using kx::set_rich_document;
