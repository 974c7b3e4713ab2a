/*
 * Applies the Edit menu and formatting commands directly to a QTextEdit. Undo and the clipboard
 * commands forward to the editor. Style, font and size changes build a QTextCharFormat holding
 * only the changed properties and merge it in, so every other property is kept. Each style button
 * has its own toggle, which ignores the style the text actually has.
 */
#include "app/editing_commands.h"

#include "app/font_chooser.h"

#include <QTextEdit>

void EditingCommands::Undo1Click() { editor_.undo(); }
void EditingCommands::Cut1Click() { editor_.cut(); }
void EditingCommands::Copy1Click() { editor_.copy(); }
void EditingCommands::SelectAll1Click() { editor_.selectAll(); }
void EditingCommands::Paste1Click() { editor_.paste(); }

// The first click of a style button adds the style to the current text
// attributes, the second removes it, whatever the text under the selection is.
void EditingCommands::toggle_style(bool& toggle, void (*apply)(QTextCharFormat&, bool)) {
    QTextCharFormat format;
    // The toggles start off, so the first Bold click sets Bold weight and the second sets Normal.
    toggle = !toggle;
    apply(format, toggle);
    editor_.mergeCurrentCharFormat(format);
}

void EditingCommands::BoldButtonClick() {
    toggle_style(bold_toggle_, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void EditingCommands::ItalicButtonClick() {
    toggle_style(italic_toggle_, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
}

void EditingCommands::UnderlineButtonClick() {
    toggle_style(underline_toggle_, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
}

// AlignAbsolute keeps left and right from being mirrored in right-to-left text.
void EditingCommands::LeftClick() { editor_.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); }
void EditingCommands::CenterClick() { editor_.setAlignment(Qt::AlignHCenter); }
void EditingCommands::RightClick() { editor_.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); }

void EditingCommands::FontNameChange(const QString& family) {
    QTextCharFormat format;
    format.setFontFamilies({family});
    editor_.mergeCurrentCharFormat(format);
}

void EditingCommands::FontSizeChange(int size) {
    // A size of 0 names no font size; the text keeps the one it has.
    if (size <= 0) return;
    QTextCharFormat format;
    // The box's whole number becomes a point size: 12 gives 12 pt.
    format.setFontPointSize(size);
    editor_.mergeCurrentCharFormat(format);
}

void EditingCommands::Font1Click() {
    QTextCharFormat current = editor_.currentCharFormat();
    // The dialog starts from the current font and text colour and opens over the editor's
    // top-level window.
    FontChooser chooser(current.font(), current.foreground().color(), editor_.window());
    if (chooser.exec() == QDialog::Accepted) {
        QTextCharFormat format;
        // FontPropertiesAll makes the chosen family, size and styles all replace the current ones.
        format.setFont(chooser.chosen_font(), QTextCharFormat::FontPropertiesAll);
        format.setForeground(chooser.chosen_colour());
        editor_.mergeCurrentCharFormat(format);
    }
    // Focus goes back to the editor whether the dialog was accepted or cancelled.
    editor_.setFocus();
}
