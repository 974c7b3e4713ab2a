// Edit menu, the toolbar's formatting buttons and boxes, and printing.
#include "app/main_window.h"

#include "app/font_chooser.h"

#include <QComboBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTextEdit>

void TLogoAppForm::Undo1Click() { RichEdit1->undo(); }
void TLogoAppForm::Cut1Click() { RichEdit1->cut(); }
void TLogoAppForm::Copy1Click() { RichEdit1->copy(); }
void TLogoAppForm::SelectAll1Click() { RichEdit1->selectAll(); }
void TLogoAppForm::Paste1Click() { RichEdit1->paste(); }

// The first click of a style button adds the style to the current text
// attributes (the selection, or what typing takes), the second removes it,
// whatever the text under the selection is.
void TLogoAppForm::toggle_style(bool& toggle, void (*apply)(QTextCharFormat&, bool)) {
    QTextCharFormat format;
    toggle = !toggle;
    apply(format, toggle);
    RichEdit1->mergeCurrentCharFormat(format);
}

void TLogoAppForm::BoldButtonClick() {
    toggle_style(bold_toggle_, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void TLogoAppForm::ItalicButtonClick() {
    toggle_style(italic_toggle_, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
}

void TLogoAppForm::UnderlineButtonClick() {
    toggle_style(underline_toggle_, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
}

void TLogoAppForm::LeftClick() { RichEdit1->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); }
void TLogoAppForm::CenterClick() { RichEdit1->setAlignment(Qt::AlignHCenter); }
void TLogoAppForm::RightClick() { RichEdit1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute); }

void TLogoAppForm::FontNameChange(int index) {
    if (index < 0) return;
    QTextCharFormat format;
    format.setFontFamilies({FontName->itemText(index)});
    RichEdit1->mergeCurrentCharFormat(format);
}

void TLogoAppForm::FontSizeChange(int size) {
    // A size of 0 names no font size; the text keeps the one it has.
    if (size <= 0) return;
    QTextCharFormat format;
    format.setFontPointSize(size);
    RichEdit1->mergeCurrentCharFormat(format);
}

void TLogoAppForm::Font1Click() {
    QTextCharFormat current = RichEdit1->currentCharFormat();
    FontChooser chooser(current.font(), current.foreground().color(), this);
    if (chooser.exec() == QDialog::Accepted) {
        QTextCharFormat format;
        format.setFont(chooser.chosen_font(), QTextCharFormat::FontPropertiesAll);
        format.setForeground(chooser.chosen_colour());
        RichEdit1->mergeCurrentCharFormat(format);
    }
    RichEdit1->setFocus();
}

void TLogoAppForm::print_document(QPrinter& printer) {
    // The print queue shows at most 31 characters of the document name.
    printer.setDocName(document_name_.left(31));
    RichEdit1->document()->print(&printer);
}

void TLogoAppForm::Print1Click() {
    QPrintDialog dialog(&printer(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    print_document(printer());
}

void TLogoAppForm::Prin1Click() {
    QPageSetupDialog dialog(&printer(), this);
    dialog.exec();
}
