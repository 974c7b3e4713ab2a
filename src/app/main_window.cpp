/*
 * Builds the program's main window and routes every menu, toolbar and right-click command to the
 * object that runs it. The constructor first creates the editor and its helper objects, then help,
 * then the toolbar, the menus, the right-click menu and the status bar. Each menu is declared as a
 * table of rows, which add_menu and add_items turn into actions tagged with a help context and a
 * status hint. The right-click menu reuses two menu-bar actions that it finds by caption, so it
 * has to be built after those menus. Closing goes through closeEvent, which asks about unsaved
 * changes unless end_session has turned that off.
 */
#include "app/main_window.h"

#include "app/action_table.h"
#include "app/document_commands.h"
#include "app/editing_commands.h"
#include "app/editor_document.h"
#include "app/file_drop.h"
#include "app/font_boxes.h"
#include "app/help_commands.h"
#include "app/help_key.h"
#include "app/help_panels.h"
#include "app/icons.h"
#include "app/print_commands.h"
#include "app/program_parts.h"
#include "screen/encryption_save.h"
#include "screen/screen_flows.h"
#include "tools/tool_flows.h"

#include "platform/qt/help_context.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

namespace hc = help_context;

TLogoAppForm::TLogoAppForm(ProgramParts& parts, QWidget* parent) : QMainWindow(parent), parts_(parts) {
    setWindowIcon(program_icon());
    resize(543, 376);
    // Centres the window on the primary screen's free area. For an area of 1920x1040 the centre is
    // (960, 520) and the 543x376 rect's centre is (271, 187), so the window moves to (689, 333).
    // If no screen is reported, the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The editor comes first because the document, editing and printing objects bind to it. The
    // help key comes before the menus because add_menu registers each menu with it.
    build_editor();
    help_ = std::make_unique<HelpCommands>(parts_.random, *this);
    // The lambda reaches help_ through this, so help_ must be created before it, as on the line
    // above.
    help_key_ = new HelpKey(*this, [this](int context) { help_->show_context(context); });

    // The order of these calls sets the menu bar's order (File, Edit, Tools, Screen Tools, Help).
    // The right-click menu must follow Edit and Screen Tools because it looks up their actions by
    // caption.
    setup_toolbar();
    setup_file_menu();
    setup_edit_menu();
    setup_tools_menu();
    setup_screen_tools_menu();
    setup_help_menu();
    setup_popup_menu();
    build_status_bar();
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// forward-declares them.
TLogoAppForm::~TLogoAppForm() = default;

void TLogoAppForm::build_editor() {
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(true);
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    // The font is set both as the document default and as the current format, so existing text and
    // newly typed text both start in it.
    RichEdit1->document()->setDefaultFont(font);
    RichEdit1->setCurrentFont(font);
    // A right-click emits a signal instead of showing Qt's built-in menu. The position arrives in
    // viewport coordinates, so it is mapped to global from the viewport. PopupMenu1 only exists
    // after setup_popup_menu, but the lambda runs only on a right-click after construction.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(at)); });
    setCentralWidget(RichEdit1);

    // document_ must exist before printing_, which keeps a reference to it.
    document_ = std::make_unique<EditorDocument>(*RichEdit1, *this);
    editing_ = std::make_unique<EditingCommands>(*RichEdit1);
    printing_ = std::make_unique<PrintCommands>(*document_, *this);

    // A file dropped on the window opens as File > Open opens a chosen one.
    auto* drops = new FileDropTarget([this](const QString& path) { open_file(path); }, this);
    drops->watch(this);
    // Drops over the text land on the editor's viewport rather than the window, so both are
    // watched.
    drops->watch(RichEdit1->viewport());
}

void TLogoAppForm::build_status_bar() {
    statusBar()->setSizeGripEnabled(true);
    statusBar()->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Tags the status bar with its help topic under the same property that the menus and toolbar
    // use.
    statusBar()->setProperty(help_context_property, hc::status_bar);
}

// The menus, each declared in one table.

namespace {
// The caption that add_items turns into a separator. It is compared by text, so any "-" literal
// works.
constexpr const char* separator = "-";
}  // namespace

void TLogoAppForm::setup_file_menu() {
    using W = TLogoAppForm;
    // Each row holds a caption, a shortcut (nullptr for none), a help context, a status hint and a
    // slot. The hint given here becomes the status tip of the menu title's own action.
    add_menu("&File", hc::file_menu, "Save if you have an encoded message on the screen to save",
             {
                 {"&New", nullptr, hc::file_new, "Create a new file.", &W::FileNew},
                 {"&Open...", nullptr, hc::file_open, "Open a file", &W::FileOpen},
                 {"&Save", nullptr, hc::file_save, "Save current file", &W::FileSave},
                 {"Save &As...", nullptr, hc::file_save_as, "Save current file with different name", &W::FileSaveAs},
                 {"&Encryption Save", nullptr, hc::encryption_save,
                  "Save if you have an encoded message on the screen to save.", &W::EncryptionSave1Click},
                 {"En&cryption Save As...", nullptr, hc::encryption_save_as,
                  "Save as, if you have an encypted message on the screen.", &W::EncryptionSaveAs1Click},
                 {"&Print", nullptr, hc::print, "Print a file.", &W::Print1Click},
                 {"Printer Setup...", nullptr, hc::print, "Setup for printing.", &W::Prin1Click},
                 {separator, nullptr, hc::none, nullptr, nullptr},
                 {"E&xit", "Alt+X", hc::file_exit, "Exit application", &W::FileExit},
             });
}

void TLogoAppForm::setup_edit_menu() {
    using W = TLogoAppForm;
    // A nullptr hint leaves the menu title without a status tip, because add_menu skips it.
    add_menu(
        "&Edit", hc::edit_menu, nullptr,
        {
            {"&Undo", "Ctrl+E", hc::edit_undo, "Undo the last mistake you made.", &W::Undo1Click},
            {"&Cut", "Ctrl+X", hc::edit_cut, "Cut out what you highlighted. Note this could be brought back by Undo.",
             &W::Cut1Click},
            {"C&opy", "Ctrl+C", hc::edit_copy, "Makes a copy of what you highlighted for pasting.", &W::Copy1Click},
            {separator, nullptr, hc::none, nullptr, nullptr},
            {"Select &All", "Ctrl+S", hc::edit_select_all, "Highlights everything on screen.", &W::SelectAll1Click},
            {"&Paste", "Ctrl+P", hc::edit_paste, "Paste from what you have copied.", &W::Paste1Click},
            {"&Font...", "Ctrl+F", hc::font,
             "Change font stlye, size, color, bold, italic, .etc to what you highlighted.", &W::Font1Click},
        });
}

void TLogoAppForm::setup_tools_menu() {
    using W = TLogoAppForm;
    add_menu(
        "&Tools", hc::tools_menu, nullptr,
        {
            {"&E-mail Encrypt 400,000 patterns", nullptr, hc::tools_email_encrypt,
             "Encrypt a text file by using characters that are used by internet providers.",
             &W::EmailEncypt400000patterns1Click},
            {"&Maximum Encrypt 4.7 million patterns", nullptr, hc::tools_maximum_encrypt,
             "Encrypts all files .exe .ppt .doc .wpf .txt  .etc. Send as a file through the internet only.",
             &W::MaximumEncypt47million1Click},
            {"&Decrypt", nullptr, hc::tools_decrypt, "Decrypts both E-mail and maximum encryption.", &W::Decrypt1Click},
            {"&Analyze", nullptr, hc::tools_analyze, "Checks to see if each character is uniquely encrypted.",
             &W::analizeClick},
            {"E&rase", nullptr, hc::tools_erase,
             "Erase a file permanently. WARNING !!! After it's erased it cannot be brought back by win95 or NT.",
             &W::Erase1Click},
        });
}

void TLogoAppForm::setup_screen_tools_menu() {
    using W = TLogoAppForm;
    add_menu(
        "&Screen Tools", hc::screen_tools_menu, nullptr,
        {
            {"&E-mail encrypt 400,000 patterns", nullptr, hc::screen_email_encrypt,
             "E-mail encrypt a message on screen.", &W::Emailencrypt1Click},
            {"&Compact E-mail encrypt 400,000 patterns", nullptr, hc::screen_email_encrypt,
             "Encrypt only in text form saving space on a encrypted message.", &W::EmailencrptCompact1Click},
            {"&Analyze", nullptr, hc::screen_analyze, "Analyze an encrypted message on screen.", &W::Analize1Click},
            {"&Decrypt", nullptr, hc::screen_decrypt, "Decrypts an encoded message on screen.", &W::Decrypt2Click},
        });
}

void TLogoAppForm::setup_help_menu() {
    using W = TLogoAppForm;
    // add_menu returns the menu so that the panels sub-menu can be inserted into it afterwards.
    QMenu* help = add_menu(
        "&Help", hc::help_menu, nullptr,
        {
            {"&Contents", nullptr, hc::help_contents, "gives a listing of contents", &W::HelpContents},
            {"&Search for Help On...", nullptr, hc::none, "gives a search on help related items", &W::HelpSearch},
            {"&How to Use Help", nullptr, hc::help_how_to_use, "displays information on how to use help",
             &W::HelpHowToUse},
            {separator, nullptr, hc::none, nullptr, nullptr},
            {"&Tips", nullptr, hc::help_tips, "Gives helpful tips.", &W::Tips1Click},
            {"A&bout..", nullptr, hc::about, "Tells about software.", &W::About1Click},
        });
    // Must run after the items exist, since the sub-menu is placed relative to one of them.
    setup_help_panels_menu(help);
}

// The six help panels of the tools, reachable from a sub-menu of Help.
void TLogoAppForm::setup_help_panels_menu(QMenu* help) {
    HelpPanels panels = create_help_panels(this);
    QMenu* sub = new QMenu(QStringLiteral("Help &Panels"), help);
    // insertMenu places the sub-menu before the given action. The actions are Contents (0), Search
    // (1), How to Use Help (2) and the separator (3), so the sub-menu lands after How to Use Help,
    // above the separator.
    help->insertMenu(help->actions().at(3), sub);
    const std::pair<const char*, HelpPanel*> entries[] = {
        {"&E-mail encryption", panels.email},    {"&Decrypt", panels.decrypt},
        {"&Maxmium Encryption", panels.maximum}, {"&Analyze", panels.analyze},
        {"E&rase a file", panels.erase},         {"Encryption &Save or Save as", panels.save}};
    for (const auto& [caption, panel] : entries) {
        QAction* act = sub->addAction(QString::fromLatin1(caption));
        // Each panel item's status hint is the panel's window title with surrounding spaces
        // removed.
        act->setStatusTip(panel->windowTitle().trimmed());
        // Triggering the item calls the panel's exec on the same panel object every time.
        connect(act, &QAction::triggered, panel, &HelpPanel::exec);
    }
}

// The editor's right-click menu. An item with the caption and hint of a menu
// item is that item's action; an item with a hint of its own has its own.
void TLogoAppForm::setup_popup_menu() {
    using W = TLogoAppForm;
    // Parented to the window, so it is deleted with it.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // A highlighted item's hint goes to the window through the menu bar, or
    // to its action's owner. In a menu that pops up by itself an action the
    // menu owns sends it to the menu, a window of its own that keeps it:
    // this window takes it from there.
    PopupMenu1->installEventFilter(this);
    // This shares the Screen Tools action itself, so it keeps that item's hint and help context.
    // The captions passed here must match the table exactly, including '&', or action() finds
    // nothing.
    add_to_popup(action(QStringLiteral("&Screen Tools"), QStringLiteral("&E-mail encrypt 400,000 patterns")));
    // These rows create new actions with their own hints and no help context, running the same
    // slots as the Screen Tools items.
    add_items(PopupMenu1,
              {
                  {"&Compact E-mail encrypt 400,000 patterns", nullptr, hc::none,
                   "Encrypt only in text form saving space on a encoded message.", &W::EmailencrptCompact1Click},
                  {"&Analyze", nullptr, hc::none, "Analize a encoded message on screen.", &W::Analize1Click},
                  {"&Decrypt", nullptr, hc::none, "Decrypt an encoded message on screen.", &W::Decrypt2Click},
                  {separator, nullptr, hc::none, nullptr, nullptr},
              });
    // The Font action from Edit sits after the separator, as the last item of the right-click
    // menu.
    add_to_popup(action(QStringLiteral("&Edit"), QStringLiteral("&Font...")));
}

void TLogoAppForm::add_to_popup(QAction* action) {
    // The right-click menu shows no shortcuts, as it shows no help topics.
    action->setShortcutVisibleInContextMenu(false);
    PopupMenu1->addAction(action);
}

QMenu* TLogoAppForm::add_menu(const char* caption, int help_context, const char* hint,
                              std::initializer_list<MenuItem> items) {
    QMenu* menu = menuBar()->addMenu(QString::fromLatin1(caption));
    // For example, "&Screen Tools" gets the object name "Screen Tools".
    menu->setObjectName(QString::fromLatin1(caption).remove(QLatin1Char('&')));
    // The title's action carries the menu's help context, stored under the same property as the
    // status bar's.
    menu->menuAction()->setProperty(help_context_property, help_context);
    if (hint) menu->menuAction()->setStatusTip(QString::fromLatin1(hint));
    // help_key_ must already exist here, which the constructor's order guarantees.
    help_key_->watch_menu(menu);
    add_items(menu, items);
    return menu;
}

void TLogoAppForm::add_items(QMenu* menu, std::initializer_list<MenuItem> items) {
    for (const MenuItem& item : items) {
        // Compared by content, not by pointer, so the row's literal need not be the same object as
        // separator.
        if (QLatin1String(item.caption) == QLatin1String(separator)) {
            menu->addSeparator();
            continue;
        }
        // make_action receives no command; the slot from the table is connected on the next line.
        // Each row gets its own action parented to the window, so rows sharing a slot still
        // produce separate actions.
        QAction* act = make_action({item.caption, item.shortcut, item.help_context, item.hint, nullptr}, this);
        connect(act, &QAction::triggered, this, item.command);
        menu->addAction(act);
    }
}

// The toolbar: its buttons have hints of their own, so each has its own action.

void TLogoAppForm::setup_toolbar() {
    using W = TLogoAppForm;
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    // Buttons show 16x16 icons.
    bar->setIconSize(QSize(16, 16));
    bar->setProperty(help_context_property, hc::toolbar);
    // Each call adds a fixed 3-pixel spacer, so two calls in a row, as before Undo, leave 6
    // pixels.
    auto gap = [bar] {
        auto* spacer = new QWidget(bar);
        spacer->setFixedWidth(3);
        bar->addWidget(spacer);
    };

    gap();
    // Rows hold an icon name, a hint and a slot. The buttons have no caption, so the icon and the
    // hint are all that identify them.
    add_buttons(bar, {
                         {"open", "Open file button", &W::FileOpen},
                         {"save", "Save button", &W::FileSave},
                         {"print", "Print button", &W::Print1Click},
                     });
    gap();
    // The font name and size boxes sit between Print and Undo.
    setup_font_boxes(bar);
    gap();
    gap();
    add_buttons(bar, {{"undo", "Undo button", &W::Undo1Click}});
    gap();
    add_buttons(bar, {
                         {"bold", "Bold button", &W::BoldButtonClick},
                         {"italic", "Italic button", &W::ItalicButtonClick},
                         {"underline", "Underline button", &W::UnderlineButtonClick},
                     });
    gap();
    add_buttons(bar, {
                         {"align-left", "Align LEFT", &W::LeftClick},
                         {"align-center", "Align CENTER", &W::CenterClick},
                         {"align-right", "Align RIGHT", &W::RightClick},
                     });
    gap();
}

void TLogoAppForm::add_buttons(QToolBar* bar, std::initializer_list<ToolButton> buttons) {
    for (const ToolButton& button : buttons) {
        // The action has no caption, shortcut or help context, only a hint and an icon.
        QAction* act = make_action({nullptr, nullptr, hc::none, button.hint, button.icon}, this);
        connect(act, &QAction::triggered, this, button.command);
        bar->addAction(act);
    }
}

void TLogoAppForm::setup_font_boxes(QToolBar* bar) {
    FontName = make_font_name_box(bar);
    bar->addWidget(FontName);
    FontSize = make_font_size_box(bar);
    bar->addWidget(FontSize);
    // activated fires only when the user picks an entry, so setting the box's item from code
    // applies no font. valueChanged fires on any change of value, including one made from code.
    // qOverload selects the int overload of each signal.
    connect(FontName, qOverload<int>(&QComboBox::activated), this, &TLogoAppForm::FontNameChange);
    connect(FontSize, qOverload<int>(&QSpinBox::valueChanged), this, &TLogoAppForm::FontSizeChange);
}

QAction* TLogoAppForm::action(const QString& menu, const QString& caption) const {
    // An empty menu caption starts the search from the right-click menu; otherwise holder stays
    // null until a title matches. The loop does not stop early, so a later title with the same
    // text wins. For example, ("", "&Analyze") searches the right-click menu, while ("&Tools",
    // "&Analyze") searches Tools.
    QMenu* holder = menu.isEmpty() ? PopupMenu1 : nullptr;
    for (QAction* top : menuBar()->actions())
        if (top->text() == menu && top->menu()) holder = top->menu();
    if (!holder) return nullptr;
    // Returns the first item whose text matches exactly, '&' included, or nullptr if none does.
    for (QAction* item : holder->actions())
        if (item->text() == caption) return item;
    return nullptr;
}

bool TLogoAppForm::event(QEvent* event) {
    // greeted_ is set before scheduling, so a later activation (for example, when the About box
    // closes and the window becomes active again) greets no more.
    if (event->type() == QEvent::WindowActivate && greet_ && !greeted_) {
        greeted_ = true;
        // After the activation has been handled, so the box opens over a shown window.
        QMetaObject::invokeMethod(this, &TLogoAppForm::About1Click, Qt::QueuedConnection);
    }
    // The event is still passed on, so normal activation handling runs in every case.
    return QMainWindow::event(event);
}

bool TLogoAppForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PopupMenu1 && event->type() == QEvent::StatusTip) {
        // QMainWindow shows a status tip event in its status bar. Returning true stops the menu
        // from handling the event as well.
        QCoreApplication::sendEvent(this, event);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Goes through the document commands, so the unsaved-changes handling is the same as for File >
// Open.
void TLogoAppForm::open_file(const QString& path) { parts_.document_commands->open_file(path); }

void TLogoAppForm::closeEvent(QCloseEvent* event) {
    // While asking is on, the window closes only if may_discard_changes agrees. An ignored event
    // leaves the window open.
    if (!asks_before_closing_ || parts_.document_commands->may_discard_changes()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TLogoAppForm::end_session() {
    // Cleared first, so that every close below is accepted without a question.
    asks_before_closing_ = false;
    // Dialogs first: a job dialog stops its job as it closes.
    QApplication::closeAllWindows();
    close();
    // Also ends the loop of a box that will not close by itself (a Yes/No
    // question) and of every dialog open beneath it.
    QCoreApplication::exit(0);
}

// Each command goes to the part that runs it.

void TLogoAppForm::FileNew() { parts_.document_commands->FileNew(); }
// These slots use the parts_ pointers without a null check, so no command may run before the
// program has created the parts.
void TLogoAppForm::FileOpen() { parts_.document_commands->FileOpen(); }
void TLogoAppForm::FileSave() { parts_.document_commands->FileSave(); }
void TLogoAppForm::FileSaveAs() { parts_.document_commands->FileSaveAs(); }
void TLogoAppForm::EncryptionSave1Click() { parts_.encryption_save->EncryptionSave1Click(); }
void TLogoAppForm::EncryptionSaveAs1Click() { parts_.encryption_save->EncryptionSaveAs1Click(); }
// printing_, editing_ and help_ are the window's own objects, created during construction, so they
// exist whenever a slot can run.
void TLogoAppForm::Print1Click() { printing_->Print1Click(); }
void TLogoAppForm::Prin1Click() { printing_->Prin1Click(); }
// Goes through closeEvent, so unlike end_session it can ask about unsaved changes and be refused.
void TLogoAppForm::FileExit() { close(); }

void TLogoAppForm::Undo1Click() { editing_->Undo1Click(); }
void TLogoAppForm::Cut1Click() { editing_->Cut1Click(); }
void TLogoAppForm::Copy1Click() { editing_->Copy1Click(); }
void TLogoAppForm::SelectAll1Click() { editing_->SelectAll1Click(); }
void TLogoAppForm::Paste1Click() { editing_->Paste1Click(); }
void TLogoAppForm::Font1Click() { editing_->Font1Click(); }
void TLogoAppForm::BoldButtonClick() { editing_->BoldButtonClick(); }
void TLogoAppForm::ItalicButtonClick() { editing_->ItalicButtonClick(); }
void TLogoAppForm::UnderlineButtonClick() { editing_->UnderlineButtonClick(); }
void TLogoAppForm::LeftClick() { editing_->LeftClick(); }
void TLogoAppForm::CenterClick() { editing_->CenterClick(); }
void TLogoAppForm::RightClick() { editing_->RightClick(); }
// The size is passed on exactly as the spin box reports it.
void TLogoAppForm::FontSizeChange(int size) { editing_->FontSizeChange(size); }

void TLogoAppForm::FontNameChange(int index) {
    // A negative index names no item and is skipped; otherwise the font name is read back from the
    // box's text at that index.
    if (index >= 0) editing_->FontNameChange(FontName->itemText(index));
}

// ToolFlows is built without the editor document, unlike ScreenFlows, which receives it.
void TLogoAppForm::EmailEncypt400000patterns1Click() { parts_.tool_flows->EmailEncypt400000patterns1Click(); }
void TLogoAppForm::MaximumEncypt47million1Click() { parts_.tool_flows->MaximumEncypt47million1Click(); }
void TLogoAppForm::Decrypt1Click() { parts_.tool_flows->Decrypt1Click(); }
void TLogoAppForm::analizeClick() { parts_.tool_flows->analizeClick(); }
void TLogoAppForm::Erase1Click() { parts_.tool_flows->Erase1Click(); }

void TLogoAppForm::Emailencrypt1Click() { parts_.screen_flows->Emailencrypt1Click(); }
void TLogoAppForm::EmailencrptCompact1Click() { parts_.screen_flows->EmailencrptCompact1Click(); }
void TLogoAppForm::Analize1Click() { parts_.screen_flows->Analize1Click(); }
void TLogoAppForm::Decrypt2Click() { parts_.screen_flows->Decrypt2Click(); }

void TLogoAppForm::HelpContents() { help_->HelpContents(); }
void TLogoAppForm::HelpSearch() { help_->HelpSearch(); }
void TLogoAppForm::HelpHowToUse() { help_->HelpHowToUse(); }
void TLogoAppForm::Tips1Click() { help_->Tips1Click(); }
// Also the target that event() queues for the first-activation greeting.
void TLogoAppForm::About1Click() { help_->About1Click(); }
