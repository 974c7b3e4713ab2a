// The Screen Tools menu's commands, and the editor as the Screen Tools use it.
#include "app/main_window.h"

#include "screen/screen_flows.h"

#include <QTextEdit>

// Each Screen Tools menu command hands its work to the screen flows object's method of the same
// name, so the form holds no encryption logic of its own.
void TLogoAppForm::Emailencrypt1Click() { screen_flows_->Emailencrypt1Click(); }
void TLogoAppForm::EmailencrptCompact1Click() { screen_flows_->EmailencrptCompact1Click(); }
void TLogoAppForm::Decrypt2Click() { screen_flows_->Decrypt2Click(); }
void TLogoAppForm::Analize1Click() { screen_flows_->Analize1Click(); }

// Writes the whole document of RichEdit1 to `path`; `mode` is passed through unchanged to
// save_document_file.
void TLogoAppForm::save_editor(const QString& path, EditorMode mode) {
    save_document_file(*RichEdit1->document(), path, mode);
}

void TLogoAppForm::load_editor(const QString& path, EditorMode mode) {
    load_document_file(*RichEdit1->document(), path, mode);
    // After any load, the editor is made writable again, whatever read-only state it had before.
    RichEdit1->setReadOnly(false);
}

// The default font covers text with no font of its own; the char format set at the end applies to
// text typed from the cursor on.
void TLogoAppForm::set_message_font(bool black_8pt) {
    QFont font = RichEdit1->document()->defaultFont();
    font.setFamily(QStringLiteral("MS Sans Serif"));
    if (black_8pt) font.setPointSize(8);
    RichEdit1->document()->setDefaultFont(font);
    // A fresh format carries only the properties set here: MS Sans Serif always, and 8 pt in black
    // only when `black_8pt` is true.
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("MS Sans Serif")});
    if (black_8pt) {
        format.setFontPointSize(8);
        format.setForeground(Qt::black);
    }
    RichEdit1->setCurrentCharFormat(format);
}

void TLogoAppForm::focus_editor() { RichEdit1->setFocus(); }
