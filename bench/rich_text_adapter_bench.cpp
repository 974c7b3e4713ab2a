// Cost of the editor's QTextDocument adapter, which should grow with the
// document and nothing else: documents with many distinct font names, and
// documents of many empty paragraphs, taken into a QTextDocument and back;
// then the whole open and save of a file with 30,000 font names.
#include "platform/qt/rich_text_adapter.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An RTF file whose `fonts` fonts are each used once, five to a paragraph,
// as a document pasted together from many sources comes.
std::string many_fonts_rtf(int fonts) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (int i = 0; i < fonts; ++i) rtf += "{\\f" + std::to_string(i) + " F" + std::to_string(i) + ";}";
    rtf += "}\r\n";
    for (int i = 0; i < fonts; ++i) {
        rtf += "\\f" + std::to_string(i) + " w";
        if (i % 5 == 4) rtf += "\\par\r\n";
    }
    return rtf + "}";
}

std::string empty_paragraphs_rtf(int paragraphs) {
    std::string rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < paragraphs; ++i) rtf += "\\par\r\n";
    return rtf + "}";
}

// Into a QTextDocument and back out, as opening and saving do.
void through_the_editor(benchmark::State& state, const kx::RichDocument& document) {
    for (auto _ : state) {
        QTextDocument editor;
        kx::set_rich_document(editor, document);
        kx::RichDocument back = kx::rich_document_of(editor);
        benchmark::DoNotOptimize(back);
    }
    state.SetComplexityN(state.range(0));
}

void BM_AdapterManyFontNames(benchmark::State& state) {
    const kx::RichDocument document = *kx::read_rtf(many_fonts_rtf(static_cast<int>(state.range(0))));
    through_the_editor(state, document);
}
BENCHMARK(BM_AdapterManyFontNames)->Arg(1000)->Arg(6000)->Arg(30000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_AdapterEmptyParagraphs(benchmark::State& state) {
    const kx::RichDocument document = *kx::read_rtf(empty_paragraphs_rtf(static_cast<int>(state.range(0))));
    through_the_editor(state, document);
}
BENCHMARK(BM_AdapterEmptyParagraphs)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The file's bytes to the editor and the editor's content to bytes again.
void BM_OpenAndSave30000FontNames(benchmark::State& state) {
    const std::string rtf = many_fonts_rtf(30000);
    std::size_t written = 0;
    for (auto _ : state) {
        QTextDocument editor;
        kx::set_rich_document(editor, *kx::read_rtf(rtf));
        std::string saved = kx::write_rtf(kx::rich_document_of(editor));
        written = saved.size();
        benchmark::DoNotOptimize(saved);
    }
    state.counters["file_bytes"] = static_cast<double>(rtf.size());
    state.counters["saved_bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_OpenAndSave30000FontNames)->Unit(benchmark::kMillisecond);

}  // namespace

// QTextDocument's fonts need a QGuiApplication; the offscreen platform
// needs no display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
