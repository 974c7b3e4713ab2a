/*
 * Turns plain-text bytes into a RichDocument with one paragraph per line, and turns a document
 * back into UTF-8 text with CR LF line ends.
 */
#include "richtext/plain_text.h"

#include "platform/windows1252.h"

namespace kx {

RichDocument document_from_plain_text(std::string_view bytes, const CharFormat& format) {
    std::string text(bytes);
    if (is_valid_utf8(text)) {
        if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    } else {
        text = from_windows1252(text);
    }
    RichDocument document;
    std::size_t start = 0;
    for (;;) {
        // An empty line gives a paragraph with no runs, and a trailing break gives a last empty
        // one, so "a\n" yields "a" and then an empty paragraph.
        std::size_t end = text.find_first_of("\r\n", start);
        Paragraph paragraph;
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) paragraph.runs.push_back({std::move(line), format});
        document.paragraphs.push_back(std::move(paragraph));
        if (end == std::string::npos) break;
        start = end + 1;
        // CR followed by LF counts as one break, so "a\r\n\rb" gives three paragraphs: "a", an
        // empty one, and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return document;
}

std::string plain_text_file(const RichDocument& document) {
    std::string out;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i > 0) out += "\r\n";
        for (const TextRun& run : document.paragraphs[i].runs)
            for (char ch : run.text) {
                // Line breaks inside a run are written like paragraph ends, so reading the file
                // back turns them into separate paragraphs.
                if (ch == '\n')
                    out += "\r\n";
                else
                    out += ch;
            }
    }
    return out;
}

}  // namespace kx
