/*
 * A dialog that embeds a non-native QFontDialog as a plain widget above a colour button and
 * OK/Cancel buttons. chosen_font reads the font back from the embedded dialog. The colour is held
 * in colour_, changes only when the colour dialog returns a valid pick, and shows as a 16 by 16
 * swatch on the button.
 */
#include "app/font_chooser.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FontChooser::FontChooser(const QFont& font, const QColor& colour, QWidget* parent)
    : QDialog(parent), colour_(colour) {
    setWindowTitle(QStringLiteral("Font"));
    fonts_ = new QFontDialog(font, this);
    fonts_->setObjectName(QStringLiteral("FontDialog1"));
    // Embedded as a plain widget: this dialog has the buttons.
    fonts_->setWindowFlags(Qt::Widget);
    // The embedded dialog's own buttons are hidden, and the non-native dialog is the one that can
    // be shown inside another widget.
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);

    colour_button_ = new QPushButton(QStringLiteral("&Color..."), this);
    colour_button_->setObjectName(QStringLiteral("colour_button"));
    connect(colour_button_, &QPushButton::clicked, this, [this] {
        // The colour dialog opens on the colour held now.
        QColor picked = QColorDialog::getColor(colour_, this, QStringLiteral("Color"));
        // A cancelled colour dialog returns an invalid colour, so the earlier colour stays.
        if (picked.isValid()) {
            colour_ = picked;
            show_colour();
        }
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(colour_button_);
    row->addStretch();
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(row);
    // The swatch shows the colour passed in before any pick is made.
    show_colour();
}

QFont FontChooser::chosen_font() const { return fonts_->currentFont(); }

void FontChooser::show_colour() {
    QPixmap swatch(16, 16);
    swatch.fill(colour_);
    colour_button_->setIcon(QIcon(swatch));
}
