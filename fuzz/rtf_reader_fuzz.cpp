// Fuzzes the RTF reader with the input as a document, and the writer with
// what the reader made of it.

#include "fuzz_support.h"

#include "platform/windows1252.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace kx;

// What every document the reader returns holds to: UTF-8 text without NUL,
// no empty runs, no two neighbouring runs of one format, positive sizes.
void check_document(const RichDocument& document) {
    for (const Paragraph& paragraph : document.paragraphs) {
        for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
            const TextRun& run = paragraph.runs[i];
            fuzz::require(!run.text.empty(), "an empty run");
            fuzz::require(is_valid_utf8(run.text), "run text that is not UTF-8");
            fuzz::require(run.text.find('\0') == std::string::npos, "a NUL in run text");
            fuzz::require(is_valid_utf8(run.format.face), "a face name that is not UTF-8");
            fuzz::require(run.format.half_points > 0, "a size that is not positive");
            fuzz::require(i == 0 || !(paragraph.runs[i - 1].format == run.format), "neighbouring runs of one format");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto document = read_rtf(input);
    fuzz::require(document.has_value() == input.starts_with("{\\rtf"), "RTF taken as plain text or the reverse");
    if (!document) return 0;
    check_document(*document);

    // The writer's RTF passes the e-mail text test and reads back as the
    // same document.
    const std::string rtf = write_rtf(*document);
    for (char ch : rtf) {
        auto byte = static_cast<unsigned char>(ch);
        fuzz::require(byte == 0 || (byte >= 8 && byte <= 126), "the writer wrote a byte outside the e-mail text range");
    }
    auto again = read_rtf(rtf);
    fuzz::require(again.has_value(), "the writer's RTF is not RTF");
    fuzz::require(*again == *document, "the writer's RTF reads back as another document");
    return 0;
}
