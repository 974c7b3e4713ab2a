#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

// The font dialog: face, size, styles and colour in one place.
class FontChooser : public QDialog {
    Q_OBJECT
public:
    FontChooser(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QFont chosen_font() const;
    QColor chosen_colour() const { return colour_; }

private:
    void show_colour();

    QFontDialog* fonts_;
    QPushButton* colour_button_;
    QColor colour_;
};
