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
// at ';' or at the entry's group end), the colour table (\redN \greenN
// \blueN, an empty entry being the automatic colour) and the stylesheet
// (paragraph styles \sN with their alignment and character formats); \*
// destinations and the groups that hold no document text (\info, \pict,
// headers, footers, fields' instructions, shapes, \nonesttables and
// others) are skipped, \binN data included; footnotes and endnotes leave
// their number (1, 2, 3 and i, ii, iii) where they are and nothing of their
// text. \'hh is in the code page of the run's font (\cpgN, else \fcharsetN,
// \fcharset0 being Windows-1252) or else the document's (\ansicpgN, \mac,
// \pc, \pca; Windows-1252 when none is named); where the document names its
// code page, the default font's character set counts only once \fN or
// \plain chose a font. Windows, Mac and East Asian code pages are read; a
// symbol font's (\fcharset2) codes are the Symbol font's characters in
// Unicode, or private-use characters for other symbol fonts. \uN with \ucN
// fallback skipping and surrogate pairs; \tab, \line, \par, \pard, \plain,
// \ql \qc \qr (\qj and \qd read as left), \b \i \ul (and its styled
// forms) \strike \striked, each with its 0 form, \ulnone, \v (hidden text is
// left out), \fN \fsN \cfN, \~ \_ \- (the soft hyphen) \emdash \endash
// \bullet and the quote words; \cell as a tab, \row, \sect and \page as
// paragraph ends. A paragraph takes its style's alignment and character
// formats where its own words give none. Unknown control words are
// ignored.
//
// Returns nothing when `bytes` does not begin with "{\rtf": the caller then
// takes them as plain text. Unbalanced or truncated RTF gives what was read
// up to where it ends; text after the document's closing brace is ignored.
std::optional<RichDocument> read_rtf(std::string_view bytes);

// Whether `bytes` begin as an RTF document does.
bool looks_like_rtf(std::string_view bytes);

}  // namespace kx
