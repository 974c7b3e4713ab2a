#pragma once

#include "richtext/rich_document.h"
#include "richtext/rtf_control_words.h"
#include "richtext/rtf_destinations.h"
#include "richtext/rtf_tokenizer.h"

#include <optional>

namespace kx::rtf {

// What a group sets and its closing brace undoes.
struct GroupState {
    Destination destination = Destination::body;
    // The character formats words set, and which of them they set since
    // the last \plain: those win over the paragraph style's.
    RawFormat format;
    Properties direct = 0;
    // Whether the text's font was chosen (\fN, \plain), so that its
    // character set decides the code page even where the document names
    // one.
    bool font_named = false;
    bool hidden = false;
    // The paragraph's style (\sN), and its alignment when a word gave one;
    // without one the style's alignment holds.
    int style = 0;
    std::optional<Alignment> alignment;
    int unicode_skip = 1;
};

// Applies a paragraph or character formatting word (\pard, \ql \qc \qr,
// \plain, \b \i \ul \ulnone \strike, \v, \fN, \fsN, \cfN) to the group's
// state. Returns false for any other word.
bool apply_formatting_word(GroupState& state, Word word, const ControlWord& control_word);

}  // namespace kx::rtf
