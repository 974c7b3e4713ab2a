#include "richtext/rich_document.h"

#include "platform/windows1252.h"
#include "richtext/rtf_reader.h"

namespace kx {

std::string Paragraph::text() const {
    std::string out;
    for (const TextRun& run : runs) out += run.text;
    return out;
}

std::string RichDocument::text() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) out += '\n';
        out += paragraphs[i].text();
    }
    return out;
}

RichDocument normalised(RichDocument document) {
    for (Paragraph& paragraph : document.paragraphs) {
        std::vector<TextRun> runs;
        for (TextRun& run : paragraph.runs) {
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
        std::size_t end = text.find_first_of("\r\n", start);
        Paragraph paragraph;
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) paragraph.runs.push_back({std::move(line), format});
        document.paragraphs.push_back(std::move(paragraph));
        if (end == std::string::npos) break;
        start = end + 1;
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
                if (ch == '\n')
                    out += "\r\n";
                else
                    out += ch;
            }
    }
    return out;
}

RichDocument load_document(std::string_view bytes, const CharFormat& plain_format) {
    if (auto rich = read_rtf(bytes)) return std::move(*rich);
    return document_from_plain_text(bytes, plain_format);
}

}  // namespace kx
