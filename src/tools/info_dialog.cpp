#include "tools/info_dialog.h"

#include "tools/named_control.h"
#include "tools/tool_flow_state.h"

#include <QPlainTextEdit>
#include <QPushButton>

TDecInfo::TDecInfo(ToolFlowState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("Decryption informantion"));
    setFixedSize(330, 219);
    Button1 = named(new QPushButton(QStringLiteral("OK"), this), "Button1");
    Button1->setGeometry(220, 30, 90, 30);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setGeometry(16, 16, 185, 105);
    Button2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Button2");
    Button2->setGeometry(220, 76, 90, 30);
    connect(Button2, &QPushButton::clicked, this, &TDecInfo::Button2Click);
}

void TDecInfo::show_info_text(const QString& text) { Memo1->setPlainText(text); }

void TDecInfo::Button2Click() { reject(); }

void TDecInfo::reject() {
    state_.go_ahead = 'N';
    QDialog::reject();
}
