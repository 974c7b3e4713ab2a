// What the writer produces, opened by LibreOffice: converted back to RTF by
// LibreOffice's own writer and read again, and converted to plain text.
// Skipped where LibreOffice (soffice) is not installed.

#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kx {
namespace {

bool have_soffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Converts `inputs` with LibreOffice into `outdir`; `to` is the
// --convert-to argument. The folder's own profile keeps parallel runs apart.
bool convert(const test::TempFolder& folder, const std::vector<std::string>& inputs, const std::string& to,
             const std::string& outdir) {
    std::string command = "soffice --headless --norestore -env:UserInstallation=file://" + folder.file("profile") +
                          " --convert-to '" + to + "' --outdir '" + outdir + "'";
    for (const std::string& input : inputs) command += " '" + input + "'";
    command += " >'" + folder.file("soffice.log") + "' 2>&1";
    return std::system(command.c_str()) == 0;
}

bool convert(const test::TempFolder& folder, const std::string& input, const std::string& to,
             const std::string& outdir) {
    return convert(folder, std::vector<std::string>{input}, to, outdir);
}

// LibreOffice's text export: UTF-8 with a byte order mark, each paragraph
// ending in LF.
std::string text_export(const std::string& path) {
    std::string text = read_file(path);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

CharFormat face(const std::string& name, int half_points) {
    CharFormat format;
    format.face = name;
    format.half_points = half_points;
    return format;
}

RichDocument sample() {
    CharFormat sans = face("Liberation Sans", 24);
    CharFormat bold = sans;
    bold.bold = true;
    CharFormat italic = sans;
    italic.italic = true;
    CharFormat underline = sans;
    underline.underline = true;
    CharFormat strike = sans;
    strike.strike_out = true;
    CharFormat all = sans;
    all.bold = all.italic = all.underline = all.strike_out = true;
    CharFormat serif = face("Liberation Serif", 36);
    CharFormat mono = face("Liberation Mono", 21);
    CharFormat red = mono;
    red.colour = Colour{255, 0, 0};
    CharFormat blue = mono;
    blue.colour = Colour{0, 0, 255};
    return RichDocument{{
        Paragraph{Alignment::left,
                  {TextRun{"Plain, ", sans}, TextRun{"bold", bold}, TextRun{", ", sans}, TextRun{"italic", italic},
                   TextRun{", ", sans}, TextRun{"underlined", underline}, TextRun{", ", sans},
                   TextRun{"struck", strike}, TextRun{" and ", sans}, TextRun{"all", all}, TextRun{".", sans}}},
        Paragraph{Alignment::centre, {TextRun{"Centred serif 18", serif}}},
        Paragraph{Alignment::right,
                  {TextRun{"Right mono 10.5: ", mono}, TextRun{"red", red}, TextRun{" ", mono},
                   TextRun{"blue", blue}}},
        Paragraph{Alignment::left, {TextRun{"Café €5 — “q” Ωμέγα Привет 日本語 😀 {b} \\s", sans}}},
        Paragraph{Alignment::left, {TextRun{"tab\tand line\nbreak", sans}}},
        Paragraph{Alignment::left, {}},
        Paragraph{Alignment::left, {TextRun{"last", sans}}},
    }};
}

TEST(RtfLibreOffice, OpensWhatTheWriterWritesWithTheSameTextAndFormatting) {
    if (!have_soffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    test::TempFolder folder;
    RichDocument document = sample();
    {
        std::ofstream out(folder.file("ours.rtf"), std::ios::binary);
        out << write_rtf(document);
    }
    ASSERT_TRUE(convert(folder, folder.file("ours.rtf"), "rtf:Rich Text Format", folder.file("back")))
        << read_file(folder.file("soffice.log"));
    std::string theirs = read_file(folder.file("back/ours.rtf"));
    ASSERT_FALSE(theirs.empty()) << read_file(folder.file("soffice.log"));
    auto read = read_rtf(theirs);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, normalised(document)) << theirs;
}

TEST(RtfLibreOffice, PlainTextOfWhatTheWriterWrites) {
    if (!have_soffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    test::TempFolder folder;
    {
        std::ofstream out(folder.file("ours.rtf"), std::ios::binary);
        out << write_rtf(sample());
    }
    ASSERT_TRUE(convert(folder, folder.file("ours.rtf"), "txt:Text (encoded):UTF8,LF", folder.file("text")))
        << read_file(folder.file("soffice.log"));
    std::string text = text_export(folder.file("text/ours.txt"));
    // LibreOffice's text export ends every paragraph with a line end and
    // writes a line break inside a paragraph as one too.
    EXPECT_EQ(text,
              "Plain, bold, italic, underlined, struck and all.\n"
              "Centred serif 18\n"
              "Right mono 10.5: red blue\n"
              "Café €5 — “q” Ωμέγα Привет 日本語 😀 {b} \\s\n"
              "tab\tand line\nbreak\n"
              "\n"
              "last\n");
}

TEST(RtfLibreOffice, ReadsTheCaseFixturesAsTheReaderDoes) {
    if (!have_soffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    // The symbol fonts are left out: LibreOffice keeps their codes in the
    // private-use area and shows them through the font.
    const std::string cases = std::string(KX_RTF_FIXTURES) + "/cases";
    std::vector<std::string> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(cases))
        if (entry.path().extension() == ".rtf" && entry.path().stem() != "symbol_fonts")
            inputs.push_back(entry.path().string());
    ASSERT_FALSE(inputs.empty());
    test::TempFolder folder;
    ASSERT_TRUE(convert(folder, inputs, "txt:Text (encoded):UTF8,LF", folder.file("text")))
        << read_file(folder.file("soffice.log"));
    for (const std::string& input : inputs) {
        const std::filesystem::path path(input);
        auto document = read_rtf(read_file(input));
        ASSERT_TRUE(document) << input;
        std::string ours = document->text() + "\n";
        // LibreOffice puts each table cell on a line of its own, where the
        // reader puts a row's cells in one paragraph, apart by tabs.
        if (path.stem().string().find("table") != std::string::npos) std::replace(ours.begin(), ours.end(), '\t', '\n');
        EXPECT_EQ(text_export(folder.file("text/" + path.stem().string() + ".txt")), ours) << input;
    }
}

}  // namespace
}  // namespace kx
