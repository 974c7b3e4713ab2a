/*
 * Builds the text of paragraphs and documents, and puts a document's runs into the form used for
 * comparing documents.
 */
#include "richtext/rich_document.h"

namespace kx {

std::string Paragraph::text() const {
    std::string out;
    for (const TextRun& run : runs) out += run.text;
    return out;
}

std::string RichDocument::text() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        // Paragraph ends and line breaks inside a paragraph both come out as '\n', so the result
        // cannot tell them apart.
        if (i > 0) out += '\n';
        out += paragraphs[i].text();
    }
    return out;
}

RichDocument normalised(RichDocument document) {
    for (Paragraph& paragraph : document.paragraphs) {
        std::vector<TextRun> runs;
        for (TextRun& run : paragraph.runs) {
            // A run is joined only with the last run kept, so two runs of one format with an empty
            // run between them still join; alignment is left as it was.
            if (run.text.empty()) continue;
            if (!runs.empty() && runs.back().format == run.format)
                runs.back().text += run.text;
            else
                runs.push_back(std::move(run));
        }
        paragraph.runs = std::move(runs);
    }
    return document;
}

}  // namespace kx
