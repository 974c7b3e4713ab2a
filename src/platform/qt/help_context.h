#pragma once

// The property a widget or menu action carries its help context number in;
// F1 opens the help topic of that number.
inline constexpr char help_context_property[] = "helpContext";
