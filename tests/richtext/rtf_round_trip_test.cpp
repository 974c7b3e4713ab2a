/*
 * Checks that the RTF written for a RichDocument reads back as the same document. The cases are a
 * hand-built document that uses every format field and awkward text, empty documents, runs that
 * merge, and 500 seeded random documents. Where runs can merge, the result is compared with
 * `normalised(document)` rather than with the input. The random test also checks that writing the
 * read-back document gives the same RTF as writing the normalised one.
 */
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace kx {
namespace {

RichDocument round_trip(const RichDocument& document) {
    auto read = read_rtf(write_rtf(document));
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
    // returning void. A failed read still yields an empty document, so the caller's comparison
    // runs and fails as well.
    EXPECT_TRUE(read);
    return read ? *read : RichDocument{};
}

TEST(RtfRoundTrip, EverythingTheModelHolds) {
    // Each format differs from the others in some field. Together they cover empty and
    // syntax-laden face names, both extremes of size (1 and 3276 half points), all four styles and
    // an explicit colour.
    CharFormat plain;
    plain.face = "Times New Roman";
    CharFormat styled;
    styled.face = "Noto Sans CJK JP";
    styled.half_points = 21;
    styled.bold = styled.italic = styled.underline = styled.strike_out = true;
    styled.colour = Colour{12, 34, 56};
    CharFormat unnamed;
    unnamed.face = "";
    unnamed.half_points = 3276;
    // Explicit black, which needs a colour table entry of its own, apart from the default colour
    // the writer selects with \cf0.
    unnamed.colour = Colour{0, 0, 0};
    CharFormat odd_face;
    // ';' ends a name in the font table, and braces and backslash are RTF syntax, so the writer
    // must escape each of them inside the name.
    odd_face.face = "Ω; {font} \\ 宋体";
    odd_face.half_points = 1;
    RichDocument document{{
        Paragraph{Alignment::centre, {TextRun{"Title", styled}}},
        Paragraph{Alignment::left, {}},
        Paragraph{Alignment::right,
                  {TextRun{"ascii {braces} \\back\\slash; tab\tline\nend", plain},
                   TextRun{"café €uro “q” Ωμέγα Привет 日本語 😀 \u2028 \uFEFF \uFFFD Donau\u00ADdampf", styled},
                   TextRun{"controls \x01\x07\r\x1F\x7F ?? 1234", unnamed}, TextRun{"x", odd_face}}},
        Paragraph{Alignment::left, {TextRun{"last", plain}}},
        Paragraph{Alignment::left, {}},
    }};
    // Compared with the document itself: neighbouring runs all differ in format, so normalising
    // has nothing to merge.
    EXPECT_EQ(round_trip(document), document);
}

TEST(RtfRoundTrip, EmptyDocuments) {
    EXPECT_EQ(round_trip(RichDocument{}), RichDocument{});
    // A paragraph with no runs still writes \pard and its alignment, so a non-default alignment
    // must survive.
    RichDocument one_empty{{Paragraph{Alignment::right, {}}}};
    EXPECT_EQ(round_trip(one_empty), one_empty);
}

TEST(RtfRoundTrip, RunsComeBackNormalised) {
    CharFormat a;
    a.face = "A";
    // Runs of one format are written with nothing between them, and an empty run writes nothing.
    // The reader therefore gives back one run, which `normalised` also makes.
    RichDocument document{{Paragraph{Alignment::left, {TextRun{"x", a}, TextRun{"", a}, TextRun{"y", a}}}}};
    EXPECT_EQ(round_trip(document), normalised(document));
    EXPECT_EQ(normalised(document).paragraphs[0].runs.size(), 1u);
}

// Random documents from a fixed seed: texts drawn from pieces that stress
// escaping, code pages and formatting changes.
class Generator {
public:
    // A fixed seed makes every run draw the same documents, so a failure reported by index can be
    // reproduced.
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    RichDocument document() {
        RichDocument d;
        // pick(8) is 0..7, so empty documents appear. pick(6) is 0..5 runs, so empty paragraphs
        // appear too.
        for (int p = pick(8); p > 0; --p) {
            Paragraph paragraph;
            // Relies on the values 0, 1 and 2 of Alignment being its alignments.
            paragraph.alignment = static_cast<Alignment>(pick(3));
            for (int r = pick(6); r > 0; --r) paragraph.runs.push_back({text(), format()});
            d.paragraphs.push_back(std::move(paragraph));
        }
        return d;
    }

private:
    // Yields 0..n-1; n must be positive.
    int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

    std::string text() {
        static const char* const pieces[] = {
            "a", "Word", " ", "  ", "\t", "\n", "\\", "{", "}", ";", "?", "0", "42", "é", "ÿ", "€", "\xC2\xA0",
            "Ω", "ж", "ש", "ع", "日", "한", "😀", "𝄞", "\u2028", "\x01", "\r", "\x7F", "\\par", "\\u233", "\\'e9",
            "\u00AD",
        };
        std::string t;
        for (int n = 1 + pick(6); n > 0; --n) t += pieces[pick(static_cast<int>(std::size(pieces)))];
        return t;
    }

    CharFormat format() {
        static const char* const faces[] = {"Arial", "", "Courier New", "Ω Font", "a;b", "{x}", "宋体", "Symbol"};
        // Odd sizes like 17 and 21 check that half points are kept exactly rather than rounded to
        // whole points.
        static const int sizes[] = {1, 16, 17, 20, 21, 24, 36, 144, 3276};
        CharFormat f;
        f.face = faces[pick(static_cast<int>(std::size(faces)))];
        f.half_points = sizes[pick(static_cast<int>(std::size(sizes)))];
        f.bold = pick(2);
        f.italic = pick(2);
        f.underline = pick(2);
        f.strike_out = pick(2);
        // A colour one time in three; otherwise the default is left.
        if (pick(3) == 0)
            f.colour = Colour{static_cast<std::uint8_t>(pick(256)), static_cast<std::uint8_t>(pick(256)),
                              static_cast<std::uint8_t>(pick(256))};
        return f;
    }

    std::mt19937 random_;
};

TEST(RtfRoundTrip, RandomDocuments) {
    Generator generator(20240613);
    for (int i = 0; i < 500; ++i) {
        RichDocument document = generator.document();
        RichDocument expected = normalised(document);
        // Stops at the first failing document and prints its index and RTF, so that one case can
        // be studied alone.
        ASSERT_EQ(round_trip(document), expected) << "document " << i << ":\n" << write_rtf(document);
        // Writing what was read gives the same RTF again.
        EXPECT_EQ(write_rtf(round_trip(document)), write_rtf(expected)) << i;
    }
}

}  // namespace
}  // namespace kx
