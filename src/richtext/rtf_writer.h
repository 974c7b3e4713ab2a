#pragma once

#include "richtext/rich_document.h"

#include <string>

namespace kx {

// Writes `document` as RTF in pure 7-bit ASCII with CR LF line ends, so it
// passes the e-mail text test and can be encrypted as an e-mail message.
//
// The output: "{\rtf1\ansi\ansicpg1252\deff0\uc1", a font table of the
// faces in the order they are first used and a colour table whose first
// entry is the automatic colour; then for each paragraph \pard with \ql,
// \qc or \qr, its runs, and \par with a line end. A run writes only the
// formatting that changes from the run before it: \fN, \fsN (half points),
// \b \i \ul \strike or their 0 forms, \cfN. In text, \ { and } are escaped,
// a tab is \tab, a line break \line and a soft hyphen \-; every other
// character outside printable ASCII is \uN (negative above 32767, surrogate
// pairs above U+FFFF) followed by its Windows-1252 byte as \'hh, or '?'
// when it has none. NUL characters are left out.
std::string write_rtf(const RichDocument& document);

}  // namespace kx
