/*
 * Applies paragraph and character formatting words to one group's state. Each character word
 * stores its value in format and marks its property in direct, which decides whether the group's
 * value or the paragraph style's wins. \plain and \pard reset what they cover.
 */
#include "richtext/rtf_group_state.h"

namespace kx::rtf {
namespace {

// Properties is a bit mask; this ORs one property's bit into it.
void set_directly(GroupState& state, Property property) {
    state.direct = static_cast<Properties>(state.direct | static_cast<Properties>(property));
}

}  // namespace

bool apply_formatting_word(GroupState& s, Word word, const ControlWord& cw) {
    // A word without a parameter, or with a non-zero one, turns on: \b and \b1 set bold, \b0
    // clears it.
    bool on = !cw.has_parameter || cw.parameter != 0;
    switch (word) {
        // Dropping the alignment lets the style's alignment hold again, and the paragraph goes
        // back to style 0.
        case Word::pard:
            s.alignment.reset();
            s.style = 0;
            return true;
        case Word::align_left:
            s.alignment = Alignment::left;
            return true;
        case Word::align_centre:
            s.alignment = Alignment::centre;
            return true;
        case Word::align_right:
            s.alignment = Alignment::right;
            return true;
        // Clearing direct lets the style's character formats apply again, yet \plain still counts
        // as choosing a font for the code page.
        case Word::plain:
            s.format = RawFormat();
            s.direct = 0;
            s.font_named = true;
            s.hidden = false;
            return true;
        case Word::bold:
            s.format.bold = on;
            set_directly(s, Property::bold);
            return true;
        case Word::italic:
            s.format.italic = on;
            set_directly(s, Property::italic);
            return true;
        case Word::underline:
            s.format.underline = on;
            set_directly(s, Property::underline);
            return true;
        case Word::underline_none:
            s.format.underline = false;
            set_directly(s, Property::underline);
            return true;
        case Word::strike:
            s.format.strike_out = on;
            set_directly(s, Property::strike_out);
            return true;
        case Word::hidden:
            s.hidden = on;
            return true;
        case Word::font:
            // \f without a number changes nothing, but it is still taken as a formatting word.
            if (cw.has_parameter) {
                s.format.font = cw.parameter;
                set_directly(s, Property::font);
                s.font_named = true;
            }
            return true;
        case Word::font_size:
            // Sizes of zero or less are ignored, so \fs0 keeps the size in force.
            if (cw.has_parameter && cw.parameter > 0) {
                s.format.half_points = cw.parameter;
                set_directly(s, Property::size);
            }
            return true;
        case Word::colour:
            // A negative colour number is ignored and the colour stays as it was.
            if (cw.has_parameter && cw.parameter >= 0) {
                s.format.colour = cw.parameter;
                set_directly(s, Property::colour);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace kx::rtf
