#include "app/main_window.h"

#include "app/about_box.h"
#include "app/file_drop.h"
#include "app/app_texts.h"
#include "app/help_panels.h"
#include "app/help_window.h"
#include "app/icons.h"
#include "tools/qt_tool_dialogs.h"
#include "screen/screen_flows.h"
#include "tools/tool_flows.h"

#include "platform/qt/help_context.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

namespace {

// Help context numbers of the window's parts.
constexpr int status_bar_context = 19;
constexpr int toolbar_context = 15;
constexpr int font_boxes_context = 14;

bool is_f1(const QEvent* event) {
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_F1;
}

// The help context of a control: its own, else its nearest parent's; 0 for none.
int help_context_of(QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (int context = widget->property(help_context_property).toInt(); context != 0) return context;
    return 0;
}

// One item of a menu: its caption as stored ('&' marks the access key, "-"
// a separator), shortcut, help context, hint and command.
struct MenuItem {
    const char* caption;
    const char* shortcut;
    int help_context;
    const char* hint;
    void (TLogoAppForm::*command)();
};

struct MenuTitle {
    const char* caption;
    int help_context;
    const char* hint;
};

// A hint may hold a short part and a long part: "short|long". Tooltips show
// the short part, the status bar the long one.
QString short_hint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }
QString long_hint(const QString& hint) { return hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint; }

}  // namespace

TLogoAppForm::TLogoAppForm(kx::Random& random, QWidget* parent)
    : QMainWindow(parent), random_(random), engine_(random), dialogs_(std::make_unique<QtDocumentDialogs>(this)) {
    set_tool_dialogs(std::make_unique<QtToolDialogs>(this));
    setWindowIcon(program_icon());
    resize(543, 376);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    build_editor();
    build_toolbar();
    build_menus();
    build_popup_menu();

    statusBar()->setSizeGripEnabled(true);
    statusBar()->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    statusBar()->setProperty(help_context_property, status_bar_context);

    fill_font_names();
    document_name_ = app_text::untitled;
    set_caption(app_text::caption);
    connect(RichEdit1->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    // F1 in the Tools dialogs, which the window's own key handling never sees.
    qApp->installEventFilter(this);
}

TLogoAppForm::~TLogoAppForm() = default;

void TLogoAppForm::set_dialogs(std::unique_ptr<DocumentDialogs> dialogs) { dialogs_ = std::move(dialogs); }

void TLogoAppForm::set_tool_dialogs(std::unique_ptr<ToolDialogs> dialogs) {
    tool_dialogs_ = std::move(dialogs);
    tool_flows_ = std::make_unique<ToolFlows>(engine_, exam_, reading_jobs_, flow_state_, *tool_dialogs_);
    screen_flows_ =
        std::make_unique<ScreenFlows>(engine_, exam_, reading_jobs_, flow_state_, *tool_dialogs_, *this);
}

QPrinter& TLogoAppForm::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

HelpWindow& TLogoAppForm::help_window() {
    if (!help_) help_ = new HelpWindow(this);
    return *help_;
}

void TLogoAppForm::build_editor() {
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(true);
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    RichEdit1->document()->setDefaultFont(font);
    RichEdit1->setCurrentFont(font);
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(at)); });
    setCentralWidget(RichEdit1);

    // A file dropped on the window opens as File > Open opens a chosen one.
    auto* drops = new FileDropTarget([this](const QString& path) { open_file(path); }, this);
    drops->watch(this);
    drops->watch(RichEdit1->viewport());
}

void TLogoAppForm::build_toolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setProperty(help_context_property, toolbar_context);

    auto button = [&](const char* icon, const char* hint, void (TLogoAppForm::*command)()) {
        QAction* act = bar->addAction(toolbar_icon(QString::fromLatin1(icon)), short_hint(QString::fromLatin1(hint)));
        act->setToolTip(short_hint(QString::fromLatin1(hint)));
        act->setStatusTip(long_hint(QString::fromLatin1(hint)));
        act->setObjectName(QStringLiteral("tool_") + QString::fromLatin1(icon));
        connect(act, &QAction::triggered, this, command);
        return act;
    };
    auto gap = [&] {
        auto* spacer = new QWidget(bar);
        spacer->setFixedWidth(3);
        bar->addWidget(spacer);
    };

    gap();
    button("open", "Open file button", &TLogoAppForm::FileOpen);
    button("save", "Save button", &TLogoAppForm::FileSave);
    button("print", "Print button", &TLogoAppForm::Print1Click);
    gap();

    FontName = new QComboBox(bar);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setEditable(false);
    FontName->setFixedWidth(150);
    FontName->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    FontName->setToolTip(short_hint(QStringLiteral("Font Name|Select font name")));
    FontName->setStatusTip(long_hint(QStringLiteral("Font Name|Select font name")));
    FontName->setProperty(help_context_property, font_boxes_context);
    bar->addWidget(FontName);

    FontSize = new QSpinBox(bar);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setRange(0, 100);
    FontSize->setSingleStep(1);
    FontSize->setValue(8);
    FontSize->setWrapping(false);
    // Read-only text: only the arrows change the size.
    FontSize->findChild<QLineEdit*>()->setReadOnly(true);
    FontSize->setFont(QFont(QStringLiteral("Times New Roman"), 10));
    FontSize->setFixedWidth(100);
    FontSize->setToolTip(short_hint(QStringLiteral("Font Size|Select font size")));
    FontSize->setStatusTip(long_hint(QStringLiteral("Font Size|Select font size")));
    FontSize->setProperty(help_context_property, font_boxes_context);
    bar->addWidget(FontSize);
    gap();
    gap();

    button("undo", "Undo button", &TLogoAppForm::Undo1Click);
    gap();
    button("bold", "Bold button", &TLogoAppForm::BoldButtonClick);
    button("italic", "Italic button", &TLogoAppForm::ItalicButtonClick);
    button("underline", "Underline button", &TLogoAppForm::UnderlineButtonClick);
    gap();
    button("align-left", "Align LEFT", &TLogoAppForm::LeftClick);
    button("align-center", "Align CENTER", &TLogoAppForm::CenterClick);
    button("align-right", "Align RIGHT", &TLogoAppForm::RightClick);
    gap();

    connect(FontName, qOverload<int>(&QComboBox::activated), this, &TLogoAppForm::FontNameChange);
    connect(FontSize, qOverload<int>(&QSpinBox::valueChanged), this, &TLogoAppForm::FontSizeChange);
}

void TLogoAppForm::build_menus() {
    using W = TLogoAppForm;
    struct Menu {
        MenuTitle title;
        std::vector<MenuItem> items;
    };
    const std::vector<Menu> menus = {
        {{"&File", 16, "Save if you have an encoded message on the screen to save"},
         {{"&New", nullptr, 2, "Create a new file.", &W::FileNew},
          {"&Open...", nullptr, 1, "Open a file", &W::FileOpen},
          {"&Save", nullptr, 3, "Save current file", &W::FileSave},
          {"Save &As...", nullptr, 4, "Save current file with different name", &W::FileSaveAs},
          {"&Encryption Save", nullptr, 5, "Save if you have an encoded message on the screen to save.",
           &W::EncryptionSave1Click},
          {"En&cryption Save As...", nullptr, 6, "Save as, if you have an encypted message on the screen.",
           &W::EncryptionSaveAs1Click},
          {"&Print", nullptr, 7, "Print a file.", &W::Print1Click},
          {"Printer Setup...", nullptr, 7, "Setup for printing.", &W::Prin1Click},
          {"-", nullptr, 0, nullptr, nullptr},
          {"E&xit", "Alt+X", 8, "Exit application", &W::FileExit}}},
        {{"&Edit", 17, nullptr},
         {{"&Undo", "Ctrl+E", 9, "Undo the last mistake you made.", &W::Undo1Click},
          {"&Cut", "Ctrl+X", 10, "Cut out what you highlighted. Note this could be brought back by Undo.",
           &W::Cut1Click},
          {"C&opy", "Ctrl+C", 11, "Makes a copy of what you highlighted for pasting.", &W::Copy1Click},
          {"-", nullptr, 0, nullptr, nullptr},
          {"Select &All", "Ctrl+S", 12, "Highlights everything on screen.", &W::SelectAll1Click},
          {"&Paste", "Ctrl+P", 13, "Paste from what you have copied.", &W::Paste1Click},
          {"&Font...", "Ctrl+F", 14,
           "Change font stlye, size, color, bold, italic, .etc to what you highlighted.", &W::Font1Click}}},
        {{"&Tools", 38, nullptr},
         {{"&E-mail Encrypt 400,000 patterns", nullptr, 39,
           "Encrypt a text file by using characters that are used by internet providers.",
           &W::EmailEncypt400000patterns1Click},
          {"&Maximum Encrypt 4.7 million patterns", nullptr, 22,
           "Encrypts all files .exe .ppt .doc .wpf .txt  .etc. Send as a file through the internet only.",
           &W::MaximumEncypt47million1Click},
          {"&Decrypt", nullptr, 20, "Decrypts both E-mail and maximum encryption.", &W::Decrypt1Click},
          {"&Analyze", nullptr, 23, "Checks to see if each character is uniquely encrypted.", &W::analizeClick},
          {"E&rase", nullptr, 25,
           "Erase a file permanently. WARNING !!! After it's erased it cannot be brought back by win95 or NT.",
           &W::Erase1Click}}},
        {{"&Screen Tools", 37, nullptr},
         {{"&E-mail encrypt 400,000 patterns", nullptr, 28, "E-mail encrypt a message on screen.",
           &W::Emailencrypt1Click},
          {"&Compact E-mail encrypt 400,000 patterns", nullptr, 28,
           "Encrypt only in text form saving space on a encrypted message.", &W::EmailencrptCompact1Click},
          {"&Analyze", nullptr, 33, "Analyze an encrypted message on screen.", &W::Analize1Click},
          {"&Decrypt", nullptr, 29, "Decrypts an encoded message on screen.", &W::Decrypt2Click}}},
        {{"&Help", 40, nullptr},
         {{"&Contents", nullptr, 31, "gives a listing of contents", &W::HelpContents},
          {"&Search for Help On...", nullptr, 0, "gives a search on help related items", &W::HelpSearch},
          {"&How to Use Help", nullptr, 32, "displays information on how to use help", &W::HelpHowToUse},
          {"-", nullptr, 0, nullptr, nullptr},
          {"&Tips", nullptr, 34, "Gives helpful tips.", &W::Tips1Click},
          {"A&bout..", nullptr, 18, "Tells about software.", &W::About1Click}}},
    };

    for (const Menu& menu : menus) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(menu.title.caption));
        m->setObjectName(QString::fromLatin1(menu.title.caption).remove(QLatin1Char('&')));
        m->menuAction()->setProperty(help_context_property, menu.title.help_context);
        if (menu.title.hint) m->menuAction()->setStatusTip(QString::fromLatin1(menu.title.hint));
        m->installEventFilter(this);
        for (const MenuItem& item : menu.items) {
            if (QString::fromLatin1(item.caption) == QLatin1String("-")) {
                m->addSeparator();
                continue;
            }
            QAction* act = m->addAction(QString::fromLatin1(item.caption));
            if (item.shortcut) {
                act->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
                act->setShortcutContext(Qt::WindowShortcut);
            }
            act->setStatusTip(long_hint(QString::fromLatin1(item.hint)));
            act->setProperty(help_context_property, item.help_context);
            connect(act, &QAction::triggered, this, item.command);
        }
        if (QString::fromLatin1(menu.title.caption) == QLatin1String("&Help")) build_help_panels_menu(m);
    }
}

// The six help panels of the tools, reachable from a sub-menu of Help.
void TLogoAppForm::build_help_panels_menu(QMenu* help) {
    HelpPanels panels = create_help_panels(this);
    QMenu* sub = new QMenu(QStringLiteral("Help &Panels"), help);
    help->insertMenu(help->actions().at(3), sub);
    const std::pair<const char*, HelpPanel*> entries[] = {
        {"&E-mail encryption", panels.email},   {"&Decrypt", panels.decrypt},   {"&Maxmium Encryption", panels.maximum},
        {"&Analyze", panels.analyze},           {"E&rase a file", panels.erase}, {"Encryption &Save or Save as", panels.save}};
    for (const auto& [caption, panel] : entries) {
        QAction* act = sub->addAction(QString::fromLatin1(caption));
        act->setStatusTip(panel->windowTitle().trimmed());
        connect(act, &QAction::triggered, panel, &HelpPanel::exec);
    }
}

void TLogoAppForm::build_popup_menu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    struct PopupItem {
        const char* caption;
        const char* hint;
        void (TLogoAppForm::*command)();
    };
    const PopupItem items[] = {
        {"&E-mail encrypt 400,000 patterns", "E-mail encrypt a message on screen.", &TLogoAppForm::Emailencrypt1Click},
        {"&Compact E-mail encrypt 400,000 patterns", "Encrypt only in text form saving space on a encoded message.",
         &TLogoAppForm::EmailencrptCompact1Click},
        {"&Analyze", "Analize a encoded message on screen.", &TLogoAppForm::Analize1Click},
        {"&Decrypt", "Decrypt an encoded message on screen.", &TLogoAppForm::Decrypt2Click},
        {"-", nullptr, nullptr},
        {"&Font...", "Change font stlye, size, color, bold, italic, .etc to what you highlighted.",
         &TLogoAppForm::Font1Click},
    };
    for (const PopupItem& item : items) {
        if (QString::fromLatin1(item.caption) == QLatin1String("-")) {
            PopupMenu1->addSeparator();
            continue;
        }
        QAction* act = PopupMenu1->addAction(QString::fromLatin1(item.caption));
        act->setStatusTip(QString::fromLatin1(item.hint));
        connect(act, &QAction::triggered, this, item.command);
    }
}

void TLogoAppForm::fill_font_names() {
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    families.removeDuplicates();
    FontName->addItems(families);
    // Shows the first name; the editor keeps its own font until the user picks one.
    FontName->setCurrentIndex(families.isEmpty() ? -1 : 0);
}

QAction* TLogoAppForm::action(const QString& menu, const QString& caption) const {
    for (QAction* top : menuBar()->actions()) {
        if (top->text() != menu || !top->menu()) continue;
        for (QAction* item : top->menu()->actions())
            if (item->text() == caption) return item;
    }
    if (menu.isEmpty())
        for (QAction* item : PopupMenu1->actions())
            if (item->text() == caption) return item;
    return nullptr;
}

bool TLogoAppForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && greet_ && !greeted_) {
        greeted_ = true;
        // After the activation has been handled, so the box opens over a shown window.
        QMetaObject::invokeMethod(this, &TLogoAppForm::About1Click, Qt::QueuedConnection);
    }
    if (is_f1(event)) {
        QWidget* widget = QApplication::widgetAt(QCursor::pos());
        if (!widget || !isAncestorOf(widget)) widget = focusWidget();
        if (int context = help_context_of(widget); context != 0) {
            open_help_context(context);
            return true;
        }
    }
    return QMainWindow::event(event);
}

// F1 on a highlighted menu item, or on a control of a modal dialog, opens
// its help topic.
bool TLogoAppForm::eventFilter(QObject* watched, QEvent* event) {
    if (is_f1(event)) {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && widget && widget->window() == dialog) {
            if (int context = help_context_of(widget); context != 0) {
                open_help_context(context);
                return true;
            }
        }
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            QAction* active = menu->activeAction();
            int context = active ? active->property(help_context_property).toInt()
                                 : menu->menuAction()->property(help_context_property).toInt();
            if (context != 0) {
                menu->close();
                open_help_context(context);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TLogoAppForm::set_caption(const QString& caption) { setWindowTitle(caption + QStringLiteral("[*]")); }

void TLogoAppForm::set_caption_for(const QString& path) {
    set_caption(app_text::caption + QStringLiteral(" - ") + QFileInfo(path).fileName());
}
