/*
 * Gathers body text into runs, then runs into the open paragraph, then paragraphs into the
 * document. add_text extends a pending run while its raw format stays equal. finish_run resolves
 * that raw format through the font and colour tables into a CharFormat. end_paragraph, end_row and
 * finish each close the pending run before they close a paragraph.
 */
#include "richtext/rtf_document_builder.h"

namespace kx::rtf {

void DocumentBuilder::add_text(std::string_view utf8, const RawFormat& format, Alignment alignment) {
    // A new raw format closes the pending run first, so each run holds text of a single format.
    if (!(format == run_format_)) {
        finish_run();
        run_format_ = format;
    }
    run_text_ += utf8;
    last_alignment_ = alignment;
}

void DocumentBuilder::finish_run() {
    if (run_text_.empty()) return;
    CharFormat format;
    if (const FontEntry* font = fonts_.find(run_format_.font)) format.face = font->face;
    format.half_points = run_format_.half_points;
    format.bold = run_format_.bold;
    format.italic = run_format_.italic;
    format.underline = run_format_.underline;
    format.strike_out = run_format_.strike_out;
    format.colour = colours_.find(run_format_.colour);
    // Two raw formats can resolve to an equal CharFormat, for instance two font numbers that name
    // one face, so such text joins the previous run.
    if (!paragraph_.runs.empty() && paragraph_.runs.back().format == format) {
        paragraph_.runs.back().text += run_text_;
        run_text_.clear();
    } else {
        paragraph_.runs.push_back({std::move(run_text_), std::move(format)});
        // After the move, run_text_ gets a fresh string so that the next run starts empty.
        run_text_ = std::string();
    }
}

void DocumentBuilder::end_paragraph(Alignment alignment) {
    finish_run();
    paragraph_.alignment = alignment;
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = Paragraph();
}

void DocumentBuilder::end_row(Alignment alignment) {
    finish_run();
    // A row read as "a\tb\t" ends as "a\tb", and a run that only held the tab is dropped.
    if (!paragraph_.runs.empty() && paragraph_.runs.back().text.ends_with('\t')) {
        paragraph_.runs.back().text.pop_back();
        if (paragraph_.runs.back().text.empty()) paragraph_.runs.pop_back();
    }
    end_paragraph(alignment);
}

RichDocument DocumentBuilder::finish() {
    finish_run();
    // A last paragraph with no \par takes the alignment its last text had.
    if (!paragraph_.runs.empty()) end_paragraph(last_alignment_);
    return std::move(document_);
}

}  // namespace kx::rtf
