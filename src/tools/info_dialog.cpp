#include "tools/info_dialog.h"

#include "tools/named_control.h"
#include "tools/tool_flow_state.h"

#include "autoerase/message_texts.h"
#include "engine/recognition.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {

constexpr int dialog_width = 330;
constexpr int dialog_height = 219;
constexpr int margin = 16;
constexpr int memo_width = 185;
constexpr int memo_least_height = 105;

// The height `memo` needs to show each of `texts` whole at its width,
// without a scroll bar.
int memo_height_for(const QPlainTextEdit& memo, const QStringList& texts) {
    const int frame = 2 * memo.frameWidth();
    QTextDocument layout;
    layout.setDefaultFont(memo.font());
    layout.setDocumentMargin(memo.document()->documentMargin());
    layout.setTextWidth(memo.width() - frame);
    qreal tallest = 0;
    for (const QString& text : texts) {
        layout.setPlainText(text);
        tallest = std::max(tallest, layout.size().height());
    }
    // The memo's plain-text layout wants a pixel more below the last line
    // than this layout measures; a document margin more keeps it clear.
    const int slack = static_cast<int>(std::ceil(memo.document()->documentMargin())) + 2;
    return static_cast<int>(std::ceil(tallest)) + frame + slack;
}

}  // namespace

QStringList TDecInfo::memo_texts() {
    using namespace kx::text;
    QStringList texts;
    for (const std::string& text :
         {kx::not_a_message_text, tampered, previously_erased, one_try, unlimited, tries('9'), no_guesses_left,
          wrong_guess + last_guess_left, wrong_guess + guesses_left('9')})
        texts << QString::fromStdString(text);
    return texts;
}

TDecInfo::TDecInfo(ToolFlowState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("Decryption informantion"));
    Button1 = named(new QPushButton(QStringLiteral("OK"), this), "Button1");
    Button1->setGeometry(220, 30, 90, 30);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    // The room below the memo is its to grow into; a font too large even for
    // that makes the dialog taller.
    Memo1->setGeometry(margin, margin, memo_width, memo_least_height);
    Memo1->resize(memo_width, std::max(memo_least_height, memo_height_for(*Memo1, memo_texts())));
    setFixedSize(dialog_width, std::max(dialog_height, Memo1->geometry().bottom() + 1 + margin));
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
