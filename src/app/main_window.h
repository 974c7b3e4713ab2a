#pragma once

#include "platform/qt/document_dialogs.h"
#include "platform/qt/document_io.h"
#include "screen/screen_editor.h"
#include "tools/tool_flow_state.h"

#include "autoerase/examination_state.h"
#include "autoerase/message_jobs.h"
#include "engine/engine.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QPrinter;
class QSpinBox;
class QTextEdit;
class HelpWindow;
class ToolDialogs;
class ToolFlows;
class ScreenFlows;

// The main window: a rich-text editor with a toolbar, a one-line status bar,
// the menus File, Edit, Tools, Screen Tools and Help, and a right-click menu.
class TLogoAppForm : public QMainWindow, public ScreenEditor {
    Q_OBJECT
public:
    // `random` is the program's generator (the tips use it).
    explicit TLogoAppForm(kx::Random& random, QWidget* parent = nullptr);
    ~TLogoAppForm() override;

    // Replaces the dialogs the document commands ask through (tests answer them).
    void set_dialogs(std::unique_ptr<DocumentDialogs> dialogs);
    // Replaces the dialogs of the Tools commands (tests answer them).
    void set_tool_dialogs(std::unique_ptr<ToolDialogs> dialogs);
    // Whether the About box greets the user at the first activation.
    void set_greeting(bool enabled) { greet_ = enabled; }

    QTextEdit* editor() const { return RichEdit1; }
    QComboBox* font_name_box() const { return FontName; }
    QSpinBox* font_size_box() const { return FontSize; }
    const QString& document_name() const { return document_name_; }
    EditorMode editor_mode() const { return mode_; }
    QPrinter& printer();
    HelpWindow& help_window();
    int tip_number() const { return tip_number_; }
    // The action of a menu item, by its caption as stored (with its '&').
    QAction* action(const QString& menu, const QString& caption) const;

    // Clears the editor without asking: a new, unnamed document.
    void new_document();
    // Opens `path` as File > Open opens a chosen file, after the unsaved-changes
    // question (a file named on the command line or dropped on the window).
    void open_file(const QString& path);

    // Ends the program as the end of a session does: every window closes,
    // this one without asking about unsaved changes, a running job stops and
    // every event loop ends, so that each command unwinds and takes its
    // scratch files with it.
    void end_session();

    // What the Screen Tools need of the editor.
    void file_new() override { new_document(); }
    void save_editor(const QString& path, EditorMode mode) override;
    void load_editor(const QString& path, EditorMode mode) override;
    void set_editor_mode(EditorMode mode) override { mode_ = mode; }
    void clear_modified() override;
    void set_message_font(bool black_8pt) override;
    void focus_editor() override;

    kx::Engine& engine() { return engine_; }
    ToolFlowState& flow_state() { return flow_state_; }
    // Lays the whole document out on the printer's pages.
    void print_document(QPrinter& printer);

public slots:
    // Document commands.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FileExit();
    // Editing and formatting.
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
    void FontNameChange(int index);
    void FontSizeChange(int size);
    void Font1Click();
    void Print1Click();
    void Prin1Click();
    // Tools.
    void EmailEncypt400000patterns1Click();
    void MaximumEncypt47million1Click();
    void Decrypt1Click();
    void analizeClick();
    void Erase1Click();
    // Screen Tools and Encryption Save.
    void Emailencrypt1Click();
    void EmailencrptCompact1Click();
    void Decrypt2Click();
    void Analize1Click();
    void EncryptionSave1Click();
    void EncryptionSaveAs1Click();
    // Help.
    void HelpContents();
    void HelpSearch();
    void HelpHowToUse();
    void Tips1Click();
    void About1Click();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build_editor();
    void build_toolbar();
    void build_menus();
    void build_help_panels_menu(QMenu* help);
    void build_popup_menu();
    void fill_font_names();

    // The unsaved-changes question; true when the command may go on.
    bool may_discard_changes();
    // Loads the chosen file into the editor and names the document after it;
    // a failure goes to the error box and leaves the document as it was.
    void load_file(const QString& path);
    // Writes the document to `path` in `mode`; false after a failure (already reported).
    bool write_document(const QString& path, EditorMode mode);
    // Encryption Save's write: the editor's text alone, whatever the mode.
    bool write_plain_text(const QString& path);
    void set_caption_for(const QString& path);
    void set_caption(const QString& caption);
    // Adds or removes one character style of the current text attributes.
    void toggle_style(bool& toggle, void (*apply)(class QTextCharFormat&, bool));
    void open_help_context(int context);

    kx::Random& random_;
    // Program-wide state of the engine, the examination and the Tools flows.
    kx::Engine engine_;
    kx::Examination exam_;
    kx::ReadingJobs reading_jobs_;
    ToolFlowState flow_state_;
    std::unique_ptr<ToolDialogs> tool_dialogs_;
    std::unique_ptr<ToolFlows> tool_flows_;
    std::unique_ptr<ScreenFlows> screen_flows_;
    QTextEdit* RichEdit1 = nullptr;
    QComboBox* FontName = nullptr;
    QSpinBox* FontSize = nullptr;
    QMenu* PopupMenu1 = nullptr;

    QString document_name_;
    EditorMode mode_ = EditorMode::rich_text;
    bool bold_toggle_ = false;
    bool italic_toggle_ = false;
    bool underline_toggle_ = false;
    int tip_number_ = 1;
    bool greet_ = true;
    bool greeted_ = false;
    bool asks_before_closing_ = true;

    std::unique_ptr<DocumentDialogs> dialogs_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<HelpWindow> help_;
};
