#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kx {

// The editor's rich text as the program reads and writes it, without Qt:
// paragraphs with an alignment, each a list of runs of text sharing one
// character format.

enum class Alignment { left, centre, right };

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct CharFormat {
    // The font's face name in UTF-8; empty when the document names none, in
    // which case the editor's default font is shown.
    std::string face;
    // The size in half points (24 is 12 pt), the unit RTF's \fs counts in,
    // so 10.5 pt survives a round trip.
    int half_points = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    // Nothing for the automatic (default) text colour.
    std::optional<Colour> colour;

    double points() const { return half_points / 2.0; }
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// Text in UTF-8. '\t' is a tab and '\n' a line break inside the paragraph;
// paragraph ends are not characters but the boundaries between paragraphs.
struct TextRun {
    std::string text;
    CharFormat format;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct Paragraph {
    Alignment alignment = Alignment::left;
    std::vector<TextRun> runs;

    std::string text() const;
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct RichDocument {
    std::vector<Paragraph> paragraphs;

    // The text alone: paragraphs joined by "\n".
    std::string text() const;
    friend bool operator==(const RichDocument&, const RichDocument&) = default;
};

// The same document with empty runs dropped and neighbouring runs of one
// format joined: the form the RTF reader produces, and so the form two
// documents are compared in.
RichDocument normalised(RichDocument document);

}  // namespace kx
