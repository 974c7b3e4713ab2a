#pragma once

class QString;
class QTextCharFormat;
class QTextEdit;

// The Edit menu and the toolbar's formatting: undo and the clipboard, the
// style toggles, alignment, the font boxes and the font dialog. Formatting
// applies to the current text attributes: the selection's, or what typing
// takes when nothing is selected.
class EditingCommands {
public:
    explicit EditingCommands(QTextEdit& editor) : editor_(editor) {}

    void Undo1Click();
    void Cut1Click();
    void Copy1Click();
    void SelectAll1Click();
    void Paste1Click();
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void LeftClick();
    void CenterClick();
    void RightClick();
    // The font-name box's new choice.
    void FontNameChange(const QString& family);
    // The font-size box's new value.
    void FontSizeChange(int size);
    void Font1Click();

private:
    // Adds or removes one character style of the current text attributes.
    void toggle_style(bool& toggle, void (*apply)(QTextCharFormat&, bool));

    QTextEdit& editor_;
    bool bold_toggle_ = false;
    bool italic_toggle_ = false;
    bool underline_toggle_ = false;
};
