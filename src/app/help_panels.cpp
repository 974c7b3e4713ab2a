/*
 * Builds the fixed-text help dialogs of the tools. Each HelpPanel stacks a banner picture, a
 * sunken frame with one bold black label per text line, and a row with the OK button, inside a
 * layout that fixes the dialog's size to its contents. create_help_panels makes the six panels
 * with their captions and lines, all with the given parent, and then enlarges the analyze panel's
 * frame. lines() reads the text back from the labels in the order they were added.
 */
#include "app/help_panels.h"

#include "app/icons.h"
#include "app/ok_button_row.h"
#include "app/svg_picture.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The line that invites the reader to the maker's web site.
const QString web_site_line = QStringLiteral("Visit the maker's web site for news and updates.");

// Least text-frame height for the analyze panel, used instead of default_panel_height (105); that
// panel has seven lines, more than any other.
constexpr int analyze_panel_height = 121;

// A bold 8-point font, built anew for each label that asks for it.
QFont line_font() {
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setBold(true);
    return font;
}

}  // namespace

HelpPanel::HelpPanel(const QString& caption, const QStringList& lines, QWidget* parent)
    : QDialog(parent), text_panel_(new QFrame(this)), ok_button_(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(caption);
    setWindowIcon(program_icon());
    text_panel_->setObjectName(QStringLiteral("text_panel"));
    ok_button_->setObjectName(QStringLiteral("ok_button"));

    auto* banner = new SvgPicture(QStringLiteral(":/icons/banner.svg"), QSize(482, 195), this);
    banner->setObjectName(QStringLiteral("banner"));

    text_panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A copy of the frame's palette with black window text, given to every label so the lines draw
    // black whatever colour the style would give them.
    QPalette black_text = text_panel_->palette();
    black_text.setColor(QPalette::WindowText, Qt::black);
    auto* panel_layout = new QVBoxLayout(text_panel_);
    panel_layout->setContentsMargins(8, 6, 8, 6);
    panel_layout->setSpacing(0);
    // One label per entry of `lines`, in order; line_labels_ keeps the same order for lines().
    for (const QString& line : lines) {
        auto* label = new QLabel(line, text_panel_);
        // Plain text, so a line shows exactly as written and is never read as rich-text markup.
        label->setTextFormat(Qt::PlainText);
        label->setFont(line_font());
        label->setPalette(black_text);
        // An empty line keeps the height of a written one.
        label->setMinimumHeight(label->fontMetrics().height());
        panel_layout->addWidget(label);
        line_labels_.append(label);
    }
    // The stretch takes any height beyond the lines, so a taller frame leaves room at the bottom
    // instead of spreading the lines apart.
    panel_layout->addStretch();
    set_panel_height(default_panel_height);

    QHBoxLayout* button_row = ok_button_row(this, ok_button_);

    auto* layout = new QVBoxLayout(this);
    // With a fixed size the dialog can't be resized and follows its layout's size hint, so raising
    // the frame's least height later makes the whole dialog taller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addWidget(text_panel_);
    layout->addLayout(button_row);
}

QStringList HelpPanel::lines() const {
    QStringList texts;
    for (const QLabel* label : line_labels_) texts.append(label->text());
    return texts;
}

// Sets only a least height: if the labels need more, the frame still grows to fit them.
void HelpPanel::set_panel_height(int height) { text_panel_->setMinimumHeight(height); }

HelpPanels create_help_panels(QWidget* parent) {
    // Value-initialised, so every pointer is null until its panel is made.
    HelpPanels panels{};
    panels.email = new HelpPanel(
        QStringLiteral("Help E-mail encryption"),
        {
            QStringLiteral("This command is used to encrypt messages by using characters that are used by all"),
            QStringLiteral("internet providers. You can only encrypt messages on the screen or any text files."),
            QStringLiteral("Cut and paste it to your e-mailer or send it as a file.  The password is built inside"),
            QStringLiteral("the encoded message for added protection. Using e-mail encryption can encrypt"),
            QStringLiteral("up to 400,000 unique patterns per character. Please read maxmium encryption."),
            web_site_line,
        },
        parent);
    // The three empty strings become empty labels that keep a line's height, so this panel has six
    // rows, like the e-mail one.
    panels.decrypt = new HelpPanel(
        QStringLiteral("Help Decrypt"),
        {
            QStringLiteral("This command is used to decrypt a file back into its orginal form.  It can be used"),
            QStringLiteral("on either E-mail or maximum encryted files."),
            QString(),
            QString(),
            QString(),
            web_site_line,
        },
        parent);
    panels.maximum = new HelpPanel(
        QStringLiteral("Help Maxmium Encryption"),
        {
            QStringLiteral("This command is used to encrypt all files: .exe .txt .doc. ppt, etc., including regular"),
            QStringLiteral("messages.  Send as a file through the internet only.  The password is built in automa-"),
            QStringLiteral("tically.  Using maxmium encryption encrypts 4.7M unique patterns per character."),
            QStringLiteral("Warning!!!  Do not alter the encoded message, for alteration of message will"),
            QStringLiteral("result in an inaccurate decryption.  The same is true for e-mail encryption; do not"),
            QStringLiteral("alter between ID stamps.  ") + web_site_line,
        },
        parent);
    panels.analyze = new HelpPanel(
        QStringLiteral("Help Analyze "),
        {
            QStringLiteral("This command is used to anaylze an e-mail and maximum encrypted file.  TRUX"),
            QStringLiteral("v1.0 will give you advice if more than 4% of the characters have the same encryp-"),
            QStringLiteral("ted pattern.  Note:  Over 4% is considered to be unsafe if someone obtains your"),
            QStringLiteral("encrypted message and tries to decipher with a super computer."),
            QString(),
            QString(),
            web_site_line,
        },
        parent);
    // Raises the frame after construction; the constructor had already set the default height.
    panels.analyze->set_panel_height(analyze_panel_height);
    // Only three lines and no web-site line; the default least height still applies, and the
    // stretch takes what the lines don't fill.
    panels.erase = new HelpPanel(
        QStringLiteral("Help Erase a file"),
        {
            QStringLiteral("This command is used to erase a file.  TRUX v1.0 will prompt you to confirm whe-"),
            QStringLiteral("ther or not you want the file to be erased.  WARNING!!!  An erased file cannot be"),
            QStringLiteral("retrieved, not even by your windows operating system."),
        },
        parent);
    panels.save = new HelpPanel(
        QStringLiteral("Help Encryption Save or Save as"),
        {
            QStringLiteral("This command is used to save an encrypted message that is on the screen."),
            QStringLiteral("If there is an encoded message on the screen, and you do not use this command,"),
            QStringLiteral("TRUX v1.0 will fail in decrypting that file due to extra characters in rich text format"),
            QStringLiteral("in that file. This command avoids those extra characters by allowing TRUX v1.0 to"),
            QStringLiteral("decrypt a file."),
            web_site_line,
        },
        parent);
    // Returned by value; the panels are children of `parent` when one is given, and stay hidden
    // until shown.
    return panels;
}
