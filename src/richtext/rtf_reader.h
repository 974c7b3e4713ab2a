#pragma once

#include "richtext/rich_document.h"

#include <optional>
#include <string_view>

namespace kx {

// Reads an RTF document as other word processors write it: its paragraphs
// with their alignment, and runs of text with face, size, bold, italic,
// underline, strike-out and colour.
//
// Read: nested groups; the font table (\fN, \fcharsetN, \cpgN, names ending
// at ';' or at the entry's group end) and colour table (\redN \greenN
// \blueN, an empty entry being the automatic colour); \* destinations and
// the groups that hold no document text (\stylesheet, \info, \pict,
// headers, footers, footnotes, fields' instructions, shapes and others) are
// skipped, \binN data included; \'hh in the code page of the run's font
// (\fcharsetN, \cpgN) or else the document's (\ansicpgN, \mac, \pc, \pca;
// Windows-1252 when none is named); \uN with \ucN fallback skipping and
// surrogate pairs; \tab, \line, \par, \pard, \plain, \ql \qc \qr (\qj and
// \qd read as left), \b \i \ul (and its styled forms) \strike \striked,
// each with its 0 form, \ulnone, \v (hidden text is left out), \fN \fsN
// \cfN, \~ \_ \emdash \endash \bullet and the quote words; \cell as a tab,
// \row, \sect and \page as paragraph ends. Unknown control words are
// ignored.
//
// Returns nothing when `bytes` does not begin with "{\rtf": the caller then
// takes them as plain text. Unbalanced or truncated RTF gives what was read
// up to where it ends; text after the document's closing brace is ignored.
std::optional<RichDocument> read_rtf(std::string_view bytes);

// Whether `bytes` begin as an RTF document does.
bool looks_like_rtf(std::string_view bytes);

}  // namespace kx
