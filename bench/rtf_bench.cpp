// Speed of the RTF reader and writer on 10 MB documents: one written as word
// processors write (LibreOffice's run groups, \uN with fallbacks, tables to
// skip), and inputs built to find quadratic behaviour.
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 10 << 20 is 10,485,760 bytes.
constexpr std::size_t ten_mb = 10u << 20;

// A LibreOffice-like document of about `size` bytes.
std::string word_processor_rtf(std::size_t size) {
    // The font table, colour table, stylesheet and info group come before any text, so the reader
    // must get through them as it would in a real file.
    std::string rtf =
        "{\\rtf1\\ansi\\deff3\\adeflang1025\r\n"
        "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f3\\froman\\fprq2\\fcharset0 DejaVu Serif;}"
        "{\\f7\\fnil\\fprq0\\fcharset0 Liberation Sans{\\*\\falt Arial};}}\r\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
        "{\\stylesheet{\\s0\\snext0\\rtlch\\af8\\afs24\\alang1081 \\ltrch\\lang1033 Normal;}}\r\n"
        "{\\info{\\title Benchmark}}\r\n";
    std::size_t n = 0;
    // Whole paragraphs are appended until the size is reached, so the result runs past `size` by
    // up to one paragraph, one picture and the closing brace.
    while (rtf.size() < size) {
        rtf += "\\pard\\plain \\s16\\loch\\sl276\\slmult1\\sb0\\sa140\\ql\\ltrpar{\\hich\\af7\\loch\\fs24\\f7\\loch\r\n"
               "Plain text of a paragraph, }{\\hich\\af7\\loch\\fs24\\b\\f7\\loch\r\nbold}{\\hich\\af7\\loch\\fs24\\f7\\loch\r\n"
               ", caf\\u233\\'e9 na\\u239\\'efve \\u8364\\'805 \\u1055\\'3f\\u1088\\'3f}{\\hich\\af7\\loch\\cf2\\fs21\\i\\f7\\loch\r\n"
               "red italic \\{braces\\} and a tab\\tab here.}\r\n\\par ";
        // Every 50th paragraph is followed by a small picture group, which the reader has to skip.
        if (++n % 50 == 0) rtf += "{\\pict\\pngblip 89504e470d0a1a0a0000000d4948445200000004000000040802000000}\r\n";
    }
    rtf += "}";
    return rtf;
}

// Repeats `unit` inside one document to about `size` bytes.
std::string repeated(const std::string& head, const std::string& unit, std::size_t size) {
    std::string rtf = head;
    // The loop can overshoot by one unit and the closing brace adds a byte, so this reserve covers
    // the final length without regrowing.
    rtf.reserve(size + unit.size() + 1);
    while (rtf.size() < size) rtf += unit;
    // Closes the group that `head` opened.
    rtf += "}";
    return rtf;
}

void read(benchmark::State& state, const std::string& rtf) {
    for (auto _ : state) {
        // DoNotOptimize keeps the parsed document alive, so the read cannot be dropped as unused.
        auto document = kx::read_rtf(rtf);
        benchmark::DoNotOptimize(document);
    }
    // Bytes counted are the input size per iteration, about 10,485,760 for each read.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rtf.size()));
}

void BM_ReadWordProcessorRtf(benchmark::State& state) {
    // Static, so the 10 MB text is built once, on the first call, outside the timed loop.
    static const std::string rtf = word_processor_rtf(ten_mb);
    read(state, rtf);
}
BENCHMARK(BM_ReadWordProcessorRtf)->Unit(benchmark::kMillisecond);

void BM_ReadPlainAsciiText(benchmark::State& state) {
    static const std::string rtf = repeated("{\\rtf1 ", "The quick brown fox jumps over the lazy dog. ", ten_mb);
    read(state, rtf);
}
BENCHMARK(BM_ReadPlainAsciiText)->Unit(benchmark::kMillisecond);

void BM_ReadFormatChangeEveryLetter(benchmark::State& state) {
    // Four format switches for every three letters.
    static const std::string rtf = repeated("{\\rtf1 ", "\\b a\\b0 b\\i c\\i0 ", ten_mb);
    read(state, rtf);
}
BENCHMARK(BM_ReadFormatChangeEveryLetter)->Unit(benchmark::kMillisecond);

void BM_ReadGroupPerLetter(benchmark::State& state) {
    // Each letter sits in its own group, so the reader opens and closes a group for every
    // character.
    static const std::string rtf = repeated("{\\rtf1 ", "{\\b x}", ten_mb);
    read(state, rtf);
}
BENCHMARK(BM_ReadGroupPerLetter)->Unit(benchmark::kMillisecond);

void BM_ReadUnicodeEscapes(benchmark::State& state) {
    static const std::string rtf = repeated("{\\rtf1\\ansicpg1251 ", "\\u1055\\'cf\\'e0\\u-10179?\\u-8704?", ten_mb);
    read(state, rtf);
}
BENCHMARK(BM_ReadUnicodeEscapes)->Unit(benchmark::kMillisecond);

void BM_ReadParagraphPerLetter(benchmark::State& state) {
    static const std::string rtf = repeated("{\\rtf1 ", "x\\par ", ten_mb);
    read(state, rtf);
}
BENCHMARK(BM_ReadParagraphPerLetter)->Unit(benchmark::kMillisecond);

void BM_ReadSkippedPicture(benchmark::State& state) {
    // Hex digits fill the picture group; the extra brace closes that group and repeated's own
    // brace closes the document.
    static const std::string rtf = repeated("{\\rtf1 a{\\pict\\pngblip ", "0123456789abcdef", ten_mb) + "}";
    read(state, rtf);
}
BENCHMARK(BM_ReadSkippedPicture)->Unit(benchmark::kMillisecond);

void BM_ReadNestingAtTheLimit(benchmark::State& state) {
    // Groups as deep as the reader keeps, again and again, and deeper ones
    // it skips.
    static const std::string rtf = repeated("{\\rtf1 ", std::string(5000, '{') + "x" + std::string(5000, '}'), ten_mb);
    read(state, rtf);
}
BENCHMARK(BM_ReadNestingAtTheLimit)->Unit(benchmark::kMillisecond);

void BM_ReadFontTableOfManyFonts(benchmark::State& state) {
    std::string table = "{\\rtf1{\\fonttbl";
    // Font entries fill half of the 10 MB, each with \fcharset204.
    for (int i = 0; table.size() < ten_mb / 2; ++i) table += "{\\f" + std::to_string(i) + "\\fcharset204 Font " + std::to_string(i) + ";}";
    table += "}";
    std::string body;
    // The body selects font 0, 1, 2 and so on in turn, each followed by one \'e0 byte, until the
    // whole text reaches 10 MB.
    for (int i = 0; table.size() + body.size() < ten_mb; ++i) body += "\\f" + std::to_string(i) + " \\'e0";
    static const std::string rtf = table + body + "}";
    read(state, rtf);
}
BENCHMARK(BM_ReadFontTableOfManyFonts)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State& state) {
    // The document is read once; only write_rtf is inside the timed loop.
    static const kx::RichDocument document = *kx::read_rtf(word_processor_rtf(ten_mb));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string rtf = kx::write_rtf(document);
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf);
    }
    // Bytes counted are the size of the written RTF, not of the text it was read from.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.counters["rtf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
