#pragma once

class QComboBox;
class QSpinBox;
class QWidget;

// The toolbar's font boxes, which show what the user last chose in them (the
// caret's moves do not update them).

// The font-name box `FontName`: a drop-down list of every typeface of the
// screen in alphabetical order, showing the first of them.
QComboBox* make_font_name_box(QWidget* parent);

// The font-size box `FontSize`: its text changes only through its arrows,
// from 0 to 100 in steps of 1; it starts at 8.
QSpinBox* make_font_size_box(QWidget* parent);
