#pragma once

#include <QStringList>

class QComboBox;
class QSpinBox;
class QWidget;

// The toolbar's font boxes, which show what the user last chose in them (the
// caret's moves do not update them).

// The font-name box `FontName`: a drop-down list of every typeface of the
// screen in alphabetical order, showing the first of them.
QComboBox* make_font_name_box(QWidget* parent);

// The typefaces among font families as Qt names them: one name per face, in
// alphabetical order. Qt tells the makers of a face that several have made
// apart ("Nimbus Sans [urw]", "Nimbus Sans [UKWN]"); the box lists the face.
QStringList typeface_names(const QStringList& families);

// The font-size box `FontSize`: its text changes only through its arrows,
// from 0 to 100 in steps of 1; it starts at 8.
QSpinBox* make_font_size_box(QWidget* parent);
