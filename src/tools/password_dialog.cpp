/*
 * Builds the password dialog's controls on a grid and reports the user's answer through the shared
 * ToolFlowState. OK writes 'Y' and Cancel writes 'N' into go_ahead before the dialog closes, and
 * the flow reads that flag once exec returns. The typed password and erase number stay in their
 * boxes until they are read through typed_password and typed_erase_number. The caller must read
 * them after the dialog closes and before it is destroyed.
 */
#include "tools/password_dialog.h"

#include "tools/named_control.h"
#include "tools/tool_flow_state.h"

#include "engine/phrase_rules.h"

#include "platform/qt/help_context.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TPassDLG::TPassDLG(ToolFlowState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("Password E-mail Encrypt 400,000"));

    Label1 = named(new QLabel(QStringLiteral("FileName"), this), "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet(QStringLiteral("color: navy"));
    FileName = named(new QLineEdit(this), "FileName");
    FileName->setReadOnly(true);
    FileName->setFocusPolicy(Qt::NoFocus);
    Label2 = named(new QLabel(QStringLiteral("Password 7min to 38 max case sensitve"), this), "Label2");
    Password = named(new QLineEdit(this), "Password");
    // Nothing longer than kx::phrase::longest characters can be typed or pasted into the box; the
    // numbers in Label2's text are not checked here.
    Password->setMaxLength(static_cast<int>(kx::phrase::longest));
    Password->setToolTip(QStringLiteral("password to secure your encrypted message and to decrypt it."));
    Password->setProperty(help_context_property, help_context::password);
    CheckBox1 = named(new QCheckBox(QStringLiteral("Hide Password"), this), "CheckBox1");
    CheckBox1->setToolTip(QStringLiteral("hides password just incase somebody is near you."));
    CheckBox1->setProperty(help_context_property, help_context::hide_password);
    Label3 = named(new QLabel(QStringLiteral("Enter Auto erase number"), this), "Label3");
    Label4 = named(new QLabel(QStringLiteral("Enter 1 through 9 or U for unlimted trys"), this), "Label4");
    EraseNumber = named(new QLineEdit(this), "EraseNumber");
    // One character only; this dialog does not check whether it is a digit, U or anything else.
    EraseNumber->setMaxLength(1);
    EraseNumber->setFixedWidth(40);
    EraseNumber->setToolTip(
        QStringLiteral("Auto erasing number to give how many chances to enter the password until it's erased"));
    EraseNumber->setProperty(help_context_property, help_context::erase_number);
    OKBtn = named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    CancelBtn = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");

    // Rows from top to bottom: the name label, the name box, the password label, the password with
    // the Hide box beside it in column 2, the erase number with its two labels to its right, then
    // OK and Cancel under columns 1 and 2.
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(FileName, 1, 0, 1, 3);
    grid->addWidget(Label2, 2, 0, 1, 3);
    grid->addWidget(Password, 3, 0, 1, 2);
    grid->addWidget(CheckBox1, 3, 2);
    grid->addWidget(EraseNumber, 4, 0);
    grid->addWidget(Label3, 4, 1, 1, 2);
    grid->addWidget(Label4, 5, 1, 1, 2);
    grid->addWidget(OKBtn, 6, 1);
    grid->addWidget(CancelBtn, 6, 2);
    // FileName takes no focus, so the tab chain starts at the password box and runs to Cancel.
    setTabOrder(Password, CheckBox1);
    setTabOrder(CheckBox1, EraseNumber);
    setTabOrder(EraseNumber, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    // Given before the dialog is shown, so the dialog opens with the caret already in the password
    // box.
    Password->setFocus();

    connect(CheckBox1, &QCheckBox::clicked, this, &TPassDLG::CheckBox1Click);
    connect(OKBtn, &QPushButton::clicked, this, &TPassDLG::OKBtnClick);
    // Esc and the title bar close the dialog without a button: go_ahead stays
    // at the 'N' the flow set, as after Cancel.
    connect(CancelBtn, &QPushButton::clicked, this, &TPassDLG::CancelBtnClick);
}

void TPassDLG::hide_erase_number() {
    EraseNumber->hide();
    Label3->hide();
    Label4->hide();
}

void TPassDLG::set_file_name(const QString& name) { FileName->setText(name); }

QString TPassDLG::typed_password() const { return Password->text(); }

QString TPassDLG::typed_erase_number() const { return EraseNumber->text(); }

void TPassDLG::CheckBox1Click() {
    // The echo mode follows state_.hide_toggle, not the check box's own state. 'Y' means the text
    // was last shown, so this click hides it and stores 'N'. Any other value, including the ' ' it
    // starts as, shows the text and stores 'Y'.
    if (state_.hide_toggle == 'Y') {
        Password->setEchoMode(QLineEdit::Password);
        state_.hide_toggle = 'N';
    } else {
        Password->setEchoMode(QLineEdit::Normal);
        state_.hide_toggle = 'Y';
    }
}

void TPassDLG::OKBtnClick() {
    // Set before accept, so go_ahead already holds 'Y' when the flow's exec call returns.
    state_.go_ahead = 'Y';
    accept();
}

void TPassDLG::CancelBtnClick() {
    state_.go_ahead = 'N';
    reject();
}
