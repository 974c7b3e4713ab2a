#pragma once

#include <QMainWindow>
#include <initializer_list>
#include <memory>

class EditingCommands;
class EditorDocument;
class HelpCommands;
class HelpKey;
class PrintCommands;
class QAction;
class QComboBox;
class QMenu;
class QSpinBox;
class QTextEdit;
class QToolBar;
struct ProgramParts;

// The main window: a rich-text editor with a toolbar, a one-line status bar,
// the menus File, Edit, Tools, Screen Tools and Help, and a right-click menu.
// It builds the widgets and the actions and hands each command to the part
// that runs it: the program's (the document commands, Encryption Save, the
// Tools and Screen Tools flows) or its own (editing, printing, help).
class TLogoAppForm : public QMainWindow {
    Q_OBJECT
public:
    // `parts` are the program's parts the commands run on; the program fills
    // them once the window exists.
    explicit TLogoAppForm(ProgramParts& parts, QWidget* parent = nullptr);
    ~TLogoAppForm() override;

    // Whether the About box greets the user at the first activation.
    void set_greeting(bool enabled) { greet_ = enabled; }
    // The document in the editor, as the commands work on it.
    EditorDocument& editor_document() { return *document_; }
    // The action of a menu item, by the menu's caption and the item's as
    // stored (with their '&'); an empty menu caption names the right-click menu.
    QAction* action(const QString& menu, const QString& caption) const;

    // Opens `path` as File > Open opens a chosen file, after the unsaved-changes
    // question (a file named on the command line or dropped on the window).
    void open_file(const QString& path);

    // Ends the program as the end of a session does: every window closes,
    // this one without asking about unsaved changes, a running job stops and
    // every event loop ends, so that each command unwinds and takes its
    // scratch files with it.
    void end_session();

public slots:
    // File.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void EncryptionSave1Click();
    void EncryptionSaveAs1Click();
    void Print1Click();
    void Prin1Click();
    void FileExit();
    // Edit, and the toolbar's formatting.
    void Undo1Click();
    void Cut1Click();
    void Copy1Click();
    void SelectAll1Click();
    void Paste1Click();
    void Font1Click();
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void LeftClick();
    void CenterClick();
    void RightClick();
    void FontNameChange(int index);
    void FontSizeChange(int size);
    // Tools.
    void EmailEncypt400000patterns1Click();
    void MaximumEncypt47million1Click();
    void Decrypt1Click();
    void analizeClick();
    void Erase1Click();
    // Screen Tools.
    void Emailencrypt1Click();
    void EmailencrptCompact1Click();
    void Analize1Click();
    void Decrypt2Click();
    // Help.
    void HelpContents();
    void HelpSearch();
    void HelpHowToUse();
    void Tips1Click();
    void About1Click();

protected:
    bool event(QEvent* event) override;
    // The right-click menu's hints reach the status bar through it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Command = void (TLogoAppForm::*)();
    // One row of a menu's table: the caption as stored ("-" for a separator),
    // shortcut, help context, hint and command.
    struct MenuItem {
        const char* caption;
        const char* shortcut;
        int help_context;
        const char* hint;
        Command command;
    };
    // One toolbar button: its picture, hint and command.
    struct ToolButton {
        const char* icon;
        const char* hint;
        Command command;
    };

    void build_editor();
    void build_status_bar();
    void setup_file_menu();
    void setup_edit_menu();
    void setup_tools_menu();
    void setup_screen_tools_menu();
    void setup_help_menu();
    void setup_help_panels_menu(QMenu* help);
    void setup_toolbar();
    void setup_font_boxes(QToolBar* bar);
    void setup_popup_menu();

    QMenu* add_menu(const char* caption, int help_context, const char* hint, std::initializer_list<MenuItem> items);
    void add_items(QMenu* menu, std::initializer_list<MenuItem> items);
    void add_buttons(QToolBar* bar, std::initializer_list<ToolButton> buttons);
    // Puts a menu item's action on the right-click menu too.
    void add_to_popup(QAction* action);

    ProgramParts& parts_;
    QTextEdit* RichEdit1 = nullptr;
    QComboBox* FontName = nullptr;
    QSpinBox* FontSize = nullptr;
    QMenu* PopupMenu1 = nullptr;
    std::unique_ptr<EditorDocument> document_;
    std::unique_ptr<EditingCommands> editing_;
    std::unique_ptr<PrintCommands> printing_;
    std::unique_ptr<HelpCommands> help_;
    HelpKey* help_key_ = nullptr;

    bool greet_ = true;
    bool greeted_ = false;
    bool asks_before_closing_ = true;
};
