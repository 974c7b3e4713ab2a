/*
 * Builds the fixed-size About dialog: a sunken panel holding the logo, a small bold "TM" mark, a
 * wrapping trademark line and two version lines, with the OK button's row below it. The
 * constructor does all of the layout, and showEvent centres the dialog again each time it is
 * shown.
 */
#include "app/about_box.h"

#include "app/icons.h"
#include "app/ok_button_row.h"
#include "app/svg_picture.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* plain_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps Qt from reading a label's text as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// The OK button is made here, as a child of the dialog, so the button row can take it later in the
// constructor.
TAboutBox1::TAboutBox1(QWidget* parent) : QDialog(parent), ok_button_(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QStringLiteral("About KX-TRUX v2.0"));
    setWindowIcon(program_icon());
    // The size is fixed, so the panel and the button row must fit within 298 by 232 pixels.
    setFixedSize(298, 232);
    ok_button_->setObjectName(QStringLiteral("ok_button"));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setObjectName(QStringLiteral("about_panel"));

    auto* logo = new SvgPicture(QStringLiteral(":/icons/logo.svg"), QSize(95, 95), panel);
    logo->setObjectName(QStringLiteral("logo"));

    auto* trademark_mark = plain_label(QStringLiteral("TM"), panel);
    QFont mark_font = trademark_mark->font();
    // The mark is 70% of the label's usual size: a 10 pt font becomes 7 pt.
    mark_font.setPointSizeF(mark_font.pointSizeF() * 0.7);
    mark_font.setBold(true);
    trademark_mark->setFont(mark_font);

    auto* trademark_line =
        plain_label(QStringLiteral("KX-TRUX is a trademark of its maker."), panel);
    trademark_line->setWordWrap(true);

    auto* version_line = plain_label(QStringLiteral("Encryptor/Decryptor version 2.0"), panel);
    auto* system_line = plain_label(QStringLiteral("Windows 95/NT version"), panel);
    QFont bold_font = system_line->font();
    bold_font.setBold(true);
    system_line->setFont(bold_font);

    auto* panel_layout = new QGridLayout(panel);
    panel_layout->setContentsMargins(8, 8, 8, 8);
    panel_layout->addWidget(logo, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    panel_layout->addWidget(trademark_mark, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    panel_layout->addWidget(trademark_line, 0, 2, Qt::AlignVCenter);
    // The version and system lines span all three columns, under the logo row.
    panel_layout->addWidget(version_line, 1, 0, 1, 3);
    panel_layout->addWidget(system_line, 2, 0, 1, 3);
    // Only column 2 stretches, so the logo and the mark keep their natural widths and the
    // trademark line wraps in the width that is left.
    panel_layout->setColumnStretch(2, 1);

    QHBoxLayout* button_row = ok_button_row(this, ok_button_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 1);
    layout->addLayout(button_row);
}

void TAboutBox1::showEvent(QShowEvent* event) {
    // The base handler runs first, and the dialog is then centred on every showing.
    QDialog::showEvent(event);
    centre_on_screen(this);
}
