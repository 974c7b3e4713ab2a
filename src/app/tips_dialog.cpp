/*
 * Builds the tips dialog: a bold navy "Tip No." label beside a read-only number box, a read-only
 * tip box, and OK and Next Tip buttons. The constructor starts in mode 'N', so show_tip draws a
 * random number into the caller's shared tip_number_. Next Tip switches to mode 'Y' and steps that
 * number, wrapping from 16 back to 1. show_tip then shows the number without drawing a new one.
 * tip_text maps a 1-based number onto the tips array.
 */
#include "app/tips_dialog.h"

#include "app/icons.h"
#include "app/svg_picture.h"
#include "engine/random.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <array>

namespace {

// Must equal the number of entries in `tips`; the array's declared size enforces this at compile
// time.
constexpr int tip_count = 16;
// Tips picked at random when the dialog opens: the last one only comes by "Next Tip".
constexpr std::uint32_t random_tip_count = 15;

// Entry i holds tip number i + 1.
const std::array<const char*, tip_count> tips{{
    "Did you know that using maximum encryption is powerful enough to encypt all types of files .exe .doc. ppt "
    "and more?",
    "Did you know that KX-TRUX v2.0 can remember erased files denying anyone from decrypting them.",
    "Using a long password or phrase adds more security to your message.",
    "Using maxmium encryption with a long password is the best way to encrypt your message, but you must send as "
    "a file.",
    "Did you know that an KX-TRUX v2.0 Windows 3.1 version and the Windows 95/NT version are compatible?",
    "If you're curious to see how a maximum encryption file looks like, go into DOS and type \"EDIT\" and the name "
    "of the file.This is the safest way to view a maximum encrypted message. WARNING!!! Do not alter the file. "
    "Doing so will cause errors in decrypting.",
    "Did you know that you could add a regular message to your E-mail and Compact encrypted message, before and "
    "after the ID stamps.",
    "Did you know that KX-TRUX v2.0 can encrypt different font stlyes, sizes, colors and effects?",
    "Did you know that you could highlight a sentence or paragraph to change the font stlye ,size, color, and "
    "effects?",
    "Did you know that you could use the same password or phrase to encrypt the same message over and over again, "
    "and each encrypted message is totally different from the other? Try it and see for yourself.",
    "Did you know that you could right click on the mouse to display the screen tools and fonts?",
    "Did you know that you could use Compact E-mail encrypt to make your encoded messages smaller, but you lose the "
    "font size, styles, and color?",
    "Did you know that the reason why the percent and the progress bar is never complete when analyzing and "
    "decrypting? KX-TRUX v2.0 counts the actual characters to the ratio of encrypted characters. This is not an "
    "error.",
    "We would like to hear from you! Please send your suggestions for improvements and any other comments to the "
    "makers of KX-TRUX v2.0, so that our next encryption program can be even better. Write to us at "
    "kx-trux@example.org",
    "Did you know that you could press the F1 key on almost anywhere on KX-TRUX v2.0 to get help on that section by "
    "using the mouse courser.",
    "LAST TIP: Remember your password or phrase! KX-TRUX v2.0 will not tell it to you, the sender will not tell "
    "it to anyone who asks nicely, and your cat was not paying attention when you typed it. Now go and encrypt "
    "something.",
}};

// The plain tip font; show_tip puts it back before each tip, so the last tip's font does not carry
// over to the next one.
QFont tip_font() { return QFont(QStringLiteral("MS Sans Serif"), 10); }
QFont last_tip_font() { return QFont(QStringLiteral("Copperplate Gothic Bold"), 12); }

}  // namespace

// Only references to `random` and `tip_number` are kept, so both must outlive the dialog. The
// number the dialog leaves behind stays with the caller.
TTipD::TTipD(kx::Random& random, int& tip_number, QWidget* parent)
    : QDialog(parent),
      random_(random),
      tip_number_(tip_number),
      tip_box_(new QTextEdit(this)),
      number_box_(new QLineEdit(this)),
      next_tip_button_(new QPushButton(tr("&Next Tip"), this)) {
    setWindowTitle(QStringLiteral("KX-TRUX Version 2.0 Helpful Tips"));
    setWindowIcon(program_icon());
    tip_box_->setObjectName(QStringLiteral("tip_box"));
    number_box_->setObjectName(QStringLiteral("tip_number_box"));
    next_tip_button_->setObjectName(QStringLiteral("Button2"));

    auto* number_label = new QLabel(QStringLiteral("Tip  No."), this);
    number_label->setTextFormat(Qt::PlainText);
    QFont label_font = number_label->font();
    label_font.setBold(true);
    number_label->setFont(label_font);
    QPalette label_palette = number_label->palette();
    label_palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));  // navy
    number_label->setPalette(label_palette);

    number_box_->setReadOnly(true);
    number_box_->setAlignment(Qt::AlignCenter);
    // The width fits three digits plus a 16-pixel margin for the frame.
    number_box_->setFixedWidth(number_box_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    number_label->setBuddy(number_box_);

    tip_box_->setReadOnly(true);
    tip_box_->setMinimumSize(360, 130);

    auto* ok_button = new QPushButton(tr("&OK"), this);
    ok_button->setObjectName(QStringLiteral("ok_button"));
    // As the default button, OK is what Enter presses, and it closes the dialog.
    ok_button->setDefault(true);
    connect(ok_button, &QPushButton::clicked, this, &QDialog::accept);
    connect(next_tip_button_, &QPushButton::clicked, this, &TTipD::Button2Click);

    auto* number_row = new QHBoxLayout;
    number_row->addWidget(number_label);
    number_row->addWidget(number_box_);
    number_row->addStretch();

    auto* button_row = new QHBoxLayout;
    button_row->addStretch();
    button_row->addWidget(ok_button);
    button_row->addWidget(next_tip_button_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(number_row);
    // A stretch factor of 1 gives the tip box all the extra height when the dialog grows.
    layout->addWidget(tip_box_, 1);
    layout->addLayout(button_row);

    // Each new dialog starts in mode 'N', so opening it always shows a freshly drawn tip and
    // overwrites the shared number.
    mode_ = 'N';
    show_tip();
}

// Out-of-range numbers, 0 and 17 among them, give an empty string instead of indexing outside the
// array.
QString TTipD::tip_text(int number) {
    if (number < 1 || number > tip_count) return {};
    return QString::fromUtf8(tips[static_cast<std::size_t>(number - 1)]);
}

void TTipD::show_tip() {
    // The generator is reseeded from the clock on every call, even in mode 'Y', where nothing is
    // drawn.
    random_.seed_from_clock();
    // Adding 1 makes the drawn value a 1-based tip number, as tip_text and the number box use.
    if (mode_ == 'N') tip_number_ = static_cast<int>(random_.draw(random_tip_count)) + 1;
    tip_box_->setFont(tip_font());
    tip_box_->setPlainText(tip_text(tip_number_));
    if (tip_number_ == tip_count) tip_box_->setFont(last_tip_font());
    number_box_->setText(QString::number(tip_number_));
}

void TTipD::Button2Click() {
    // From here on, show_tip keeps the stepped number instead of drawing one. The mode stays 'Y'
    // for the rest of this dialog's life.
    mode_ = 'Y';
    tip_number_ += 1;
    // The lower bound also catches a bad shared number: 16 becomes 1, and so does -5, which
    // becomes -4 and is then reset.
    if (tip_number_ > tip_count || tip_number_ < 1) tip_number_ = 1;
    show_tip();
}

void TTipD::showEvent(QShowEvent* event) {
    // Centring follows the base handler on every showing, once the laid-out frame size is known.
    QDialog::showEvent(event);
    centre_on_screen(this);
}
