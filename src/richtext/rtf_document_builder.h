#pragma once

#include "richtext/rich_document.h"
#include "richtext/rtf_destinations.h"

#include <string>
#include <string_view>

namespace kx::rtf {

// Gathers the body's text into runs and paragraphs: text of one format is a
// run, a paragraph end closes the paragraph with the alignment it has then.
class DocumentBuilder {
public:
    DocumentBuilder(const FontTable& fonts, const ColourTable& colours) : fonts_(fonts), colours_(colours) {}

    // Text of the body in `format`, in a paragraph that is aligned by
    // `alignment` if the document ends before its paragraph does.
    void add_text(std::string_view utf8, const RawFormat& format, Alignment alignment);

    // Whether the paragraph being read has text yet.
    bool paragraph_has_text() const { return !run_text_.empty() || !paragraph_.runs.empty(); }

    void end_paragraph(Alignment alignment);

    // \row: the row's last \cell left a tab that separates nothing.
    void end_row(Alignment alignment);

    // The document, with a last paragraph that has text and no end.
    RichDocument finish();

private:
    void finish_run();

    const FontTable& fonts_;
    const ColourTable& colours_;

    RawFormat run_format_;
    std::string run_text_;
    Alignment last_alignment_ = Alignment::left;
    Paragraph paragraph_;
    RichDocument document_;
};

}  // namespace kx::rtf
