/*
 * Shows the program's HTML help pages from a folder found beside the program, in one window whose
 * stacked widget switches between a text browser and a keyword search panel. Context numbers map
 * to page files through a fixed table, and a number with no page falls back to the contents page.
 * Every page opens through open_page, which resolves the name inside the help folder and shows a
 * not-found page when the file is missing; the public show functions then call bring_to_front,
 * which places the window beside its owner once the owner is visible. The search panel reads the
 * links of the keyword index page into a list that the search field filters as one types.
 */
#include "app/help_window.h"

#include "app/icons.h"

#include "platform/qt/help_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <array>

namespace {

// One row of the topic table: a help context number and its page file, relative to the help
// folder.
struct Topic {
    int context;
    const char* page;
};

// The topic page of each help context the menus and controls carry.
constexpr std::array<Topic, 36> topics{{
    {help_context::file_open, "file-open.html"},
    {help_context::file_new, "file-new.html"},
    {help_context::file_save, "file-save.html"},
    {help_context::file_save_as, "file-save-as.html"},
    {help_context::encryption_save, "file-encryption-save.html"},
    {help_context::encryption_save_as, "file-encryption-save-as.html"},
    {help_context::print, "file-print.html"},
    {help_context::file_exit, "file-exit.html"},
    {help_context::edit_undo, "edit-undo.html"},
    {help_context::edit_cut, "edit-cut.html"},
    {help_context::edit_copy, "edit-copy.html"},
    {help_context::edit_select_all, "edit-select-all.html"},
    {help_context::edit_paste, "edit-paste.html"},
    {help_context::font, "edit-font.html"},
    {help_context::toolbar, "toolbar.html"},
    {help_context::file_menu, "file-menu.html"},
    {help_context::edit_menu, "edit-menu.html"},
    {help_context::about, "help-about.html"},
    {help_context::status_bar, "status-bar.html"},
    {help_context::tools_decrypt, "tools-decrypt.html"},
    {help_context::tools_maximum_encrypt, "tools-maximum-encrypt.html"},
    {help_context::tools_analyze, "tools-analyze.html"},
    {help_context::tools_erase, "tools-erase.html"},
    {help_context::erase_number, "password-erase-number.html"},
    {help_context::screen_email_encrypt, "screen-email-encrypt.html"},
    {help_context::screen_decrypt, "screen-decrypt.html"},
    {help_context::help_contents, "help-contents.html"},
    {help_context::help_how_to_use, "using-help.html"},
    {help_context::screen_analyze, "screen-analyze.html"},
    {help_context::help_tips, "help-tips.html"},
    {help_context::password, "password-box.html"},
    {help_context::hide_password, "hide-password.html"},
    {help_context::screen_tools_menu, "screen-tools-menu.html"},
    {help_context::tools_menu, "tools-menu.html"},
    {help_context::tools_email_encrypt, "tools-email-encrypt.html"},
    {help_context::help_menu, "help-menu.html"},
}};

// Room left between the help window and the window it opens beside.
constexpr int placement_gap = 8;

// Where a window of `size` opens beside `owner` on `screen`: on its right
// where the screen has room, else on its left; with room on neither side,
// against the edge of the screen on the side with more room, covering as
// little of the owner as it can; the right side when the two are about even
// (the owner's text starts on the left). Level with the owner's top, and
// always inside the screen (its top-left corner first when it is larger).
QRect beside(const QRect& owner, const QSize& size, const QRect& screen) {
    // Free room on each side of the owner after the gap; it is negative when the owner reaches
    // past that side. Example: screen 0..1919, owner 100..899, width 640: room_right = 1919 - 899
    // - 8 = 1012, which is at least 640, so left = 899 + 1 + 8 = 908.
    const int room_right = screen.right() - owner.right() - placement_gap;
    const int room_left = owner.left() - screen.left() - placement_gap;
    int left = 0;
    if (room_right >= size.width())
        left = owner.right() + 1 + placement_gap;
    else if (room_left >= size.width())
        left = owner.left() - placement_gap - size.width();
    else
        left = room_right + placement_gap >= room_left ? screen.right() + 1 - size.width() : screen.left();
    QRect placed(QPoint(left, owner.top()), size);
    // Clamped into the screen with the max applied last, so a window wider or taller than the
    // screen keeps its left or top edge on the screen's.
    placed.moveLeft(std::max(screen.left(), std::min(placed.left(), screen.right() + 1 - size.width())));
    placed.moveTop(std::max(screen.top(), std::min(placed.top(), screen.bottom() + 1 - size.height())));
    return placed;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      stack_(new QStackedWidget(this)),
      browser_(new QTextBrowser(stack_)),
      search_panel_(new QWidget(stack_)),
      search_field_(new QLineEdit(search_panel_)),
      keyword_list_(new QListWidget(search_panel_)),
      back_button_(new QPushButton(tr("&Back"), this)),
      forward_button_(new QPushButton(tr("&Forward"), this)),
      display_button_(new QPushButton(tr("&Display"), search_panel_)) {
    setWindowTitle(QStringLiteral("KX-TRUX95NT v2.0 Help"));
    setWindowIcon(program_icon());
    // A window for reading beside the others: the program ends when they have
    // closed, also with this one open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(640, 560);
    browser_->setObjectName(QStringLiteral("browser"));
    search_field_->setObjectName(QStringLiteral("search_field"));
    keyword_list_->setObjectName(QStringLiteral("keyword_list"));

    // Links between help pages open in the browser itself; links to other schemes are handed to
    // the desktop's handler.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);

    // The search panel: a field that narrows the keyword list as one types.
    auto* search_label =
        new QLabel(tr("&Type a word you are looking for, or pick one from the list, then choose Display."),
                   search_panel_);
    search_label->setWordWrap(true);
    search_label->setBuddy(search_field_);
    search_field_->setClearButtonEnabled(true);
    // The window filters the field's keys so that arrow and page keys can be passed on to the
    // keyword list.
    search_field_->installEventFilter(this);
    auto* display_row = new QHBoxLayout;
    display_row->addStretch();
    display_row->addWidget(display_button_);
    auto* search_layout = new QVBoxLayout(search_panel_);
    search_layout->addWidget(search_label);
    search_layout->addWidget(search_field_);
    search_layout->addWidget(keyword_list_, 1);
    search_layout->addLayout(display_row);

    // The browser is added first, so it is the page the stack shows at start.
    stack_->addWidget(browser_);
    stack_->addWidget(search_panel_);

    auto* contents_button = new QPushButton(tr("&Contents"), this);
    auto* index_button = new QPushButton(tr("&Index"), this);
    auto* search_button = new QPushButton(tr("&Search"), this);
    auto* button_row = new QHBoxLayout;
    for (QPushButton* button : {contents_button, index_button, search_button, back_button_, forward_button_}) {
        button->setAutoDefault(false);
        button_row->addWidget(button);
    }
    button_row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(button_row);
    layout->addWidget(stack_, 1);

    connect(contents_button, &QPushButton::clicked, this, &HelpWindow::show_contents);
    // Index opens the keyword index page in the browser; the filterable keyword list belongs to
    // the Search button.
    connect(index_button, &QPushButton::clicked, this, [this] { open_page(keyword_page()); });
    connect(search_button, &QPushButton::clicked, this, &HelpWindow::show_search);
    connect(back_button_, &QPushButton::clicked, this, &HelpWindow::go_back);
    // The browser is shown first, so Forward pressed on the search panel returns to the pages and
    // steps ahead in their history.
    connect(forward_button_, &QPushButton::clicked, this, [this] {
        show_browser();
        browser_->forward();
    });
    // Back depends both on the history and on which page the stack shows, so all three signals
    // refresh the buttons.
    connect(browser_, &QTextBrowser::backwardAvailable, this, &HelpWindow::update_buttons);
    connect(browser_, &QTextBrowser::forwardAvailable, this, &HelpWindow::update_buttons);
    connect(stack_, &QStackedWidget::currentChanged, this, &HelpWindow::update_buttons);
    // Enter in the field and the Display button both open the list's current item, which
    // filter_keywords sets to the first visible match.
    connect(search_field_, &QLineEdit::textChanged, this, &HelpWindow::filter_keywords);
    connect(search_field_, &QLineEdit::returnPressed, this, &HelpWindow::open_current_keyword);
    connect(keyword_list_, &QListWidget::itemActivated, this, &HelpWindow::open_keyword);
    connect(display_button_, &QPushButton::clicked, this, &HelpWindow::open_current_keyword);
    update_buttons();
}

// A help folder directly inside the program's folder wins; otherwise the share path under the
// folder's parent is used, e.g. a program in /opt/app/bin reads /opt/app/share/kx-trux/help. A
// missing page is reported later by open_page.
QString HelpWindow::help_folder() {
    const QString program_folder = QCoreApplication::applicationDirPath();
    const QString beside = program_folder + QStringLiteral("/help");
    if (QFileInfo(beside).isDir()) return QDir::cleanPath(beside);
    return QDir::cleanPath(program_folder + QStringLiteral("/../share/kx-trux/help"));
}

// Linear search of the 36-entry table; the first entry with the number wins.
QString HelpWindow::page_for_context(int context) {
    for (const Topic& topic : topics) {
        if (topic.context == context) return QString::fromLatin1(topic.page);
    }
    return {};
}

// A number with no page of its own opens the contents instead.
void HelpWindow::show_context(int context) {
    const QString page = page_for_context(context);
    if (page.isEmpty()) {
        show_contents();
        return;
    }
    open_page(page);
    bring_to_front();
}

void HelpWindow::show_contents() {
    open_page(contents_page());
    bring_to_front();
}

void HelpWindow::show_how_to_use() {
    open_page(how_to_use_page());
    bring_to_front();
}

// The index is read again on each call. The explicit filter call is needed because clear() emits
// textChanged only when the field held text, and every item must be shown again.
void HelpWindow::show_search() {
    load_keywords();
    search_field_->clear();
    filter_keywords(QString());
    stack_->setCurrentWidget(search_panel_);
    bring_to_front();
    search_field_->setFocus();
}

bool HelpWindow::search_panel_shown() const { return stack_->currentWidget() == search_panel_; }

void HelpWindow::open_page(const QString& reference) {
    show_browser();
    const QString folder = help_folder();
    // The folder URL ends in a slash so that a relative name resolves inside it. An "#anchor"
    // stays in the URL for the browser, while toLocalFile drops it for the file check. Example:
    // "tools-erase.html#top" checks <folder>/tools-erase.html and opens it at that anchor.
    const QUrl url = QUrl::fromLocalFile(folder + QStringLiteral("/")).resolved(QUrl(reference));
    if (!QFileInfo(url.toLocalFile()).isFile()) {
        // Both names are HTML-escaped because they are put into markup.
        browser_->setHtml(tr("<h2>Help page not found</h2><p>The help page <b>%1</b> is not in the help folder "
                             "<b>%2</b>. Reinstall KX-TRUX to restore its help.</p>")
                              .arg(reference.toHtmlEscaped(), QDir::toNativeSeparators(folder).toHtmlEscaped()));
        return;
    }
    browser_->setSource(url);
}

void HelpWindow::show_browser() { stack_->setCurrentWidget(browser_); }

void HelpWindow::bring_to_front() {
    // placed_ stays false until place() succeeds, so each call tries again until then.
    if (!placed_) place();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void HelpWindow::place() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : nullptr;
    // Without a visible owner on a screen nothing moves and placed_ stays false.
    if (!owner || !owner->isVisible() || !screen) return;
    placed_ = true;
    // The frame this window will have, as far as the owner's tells.
    const QSize frame = size() + owner->frameGeometry().size() - owner->size();
    move(beside(owner->frameGeometry(), frame, screen->availableGeometry()).topLeft());
}

bool HelpWindow::event(QEvent* event) {
    // A modal dialog that blocks the window makes it its own: Qt leaves the
    // windows that belong to a modal dialog free.
    if (event->type() == QEvent::WindowBlocked && windowHandle()) {
        // Only another modal window is taken; the help window is never made transient for itself.
        if (QWindow* dialog = QGuiApplication::modalWindow(); dialog && dialog != windowHandle())
            windowHandle()->setTransientParent(dialog);
    }
    return QWidget::event(event);
}

void HelpWindow::go_back() {
    // From the search panel, Back returns to the shown page without moving in the history.
    if (search_panel_shown()) {
        show_browser();
        return;
    }
    browser_->backward();
}

void HelpWindow::update_buttons() {
    // Back stays enabled on the search panel even with no history, because there it means
    // returning to the page.
    back_button_->setEnabled(search_panel_shown() || browser_->isBackwardAvailable());
    forward_button_->setEnabled(browser_->isForwardAvailable());
}

void HelpWindow::load_keywords() {
    // Cleared first, so a missing or unreadable index leaves an empty list.
    keyword_list_->clear();
    QFile file(help_folder() + QStringLiteral("/") + keyword_page());
    if (!file.open(QIODevice::ReadOnly)) return;
    QTextDocument index;
    index.setHtml(QString::fromUtf8(file.readAll()));
    // Each link of the index page is one keyword; its target is the topic.
    for (QTextBlock block = index.begin(); block.isValid(); block = block.next()) {
        QString text;
        QString target;
        // Adds the collected link as one item only when it has both a target and visible text,
        // with whitespace collapsed, then resets for the next link.
        auto add_keyword = [&] {
            if (!target.isEmpty() && !text.trimmed().isEmpty()) {
                auto* item = new QListWidgetItem(text.simplified(), keyword_list_);
                item->setData(Qt::UserRole, target);
            }
            text.clear();
            target.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QString href = format.isAnchor() ? format.anchorHref() : QString();
            // A change of target ends the previous keyword, while neighbouring fragments of the
            // same link join into one. Example: <a href=a.html>Al<b>pha</b></a>, <a
            // href=b.html>Beta</a> gives "Alpha" for a.html and "Beta" for b.html; the unlinked
            // comma only ends "Alpha".
            if (href != target) add_keyword();
            if (!href.isEmpty()) {
                target = href;
                text += fragment.text();
            }
        }
        // The last link of a block ends with the block.
        add_keyword();
    }
}

void HelpWindow::filter_keywords(const QString& text) {
    const QString wanted = text.trimmed();
    QListWidgetItem* first_shown = nullptr;
    for (int row = 0; row < keyword_list_->count(); ++row) {
        QListWidgetItem* item = keyword_list_->item(row);
        // An empty search text is contained in every keyword, so every item shows.
        const bool shown = item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && first_shown == nullptr) first_shown = item;
    }
    // The first visible match becomes current, or no item does; Display is enabled only when there
    // is one to open.
    keyword_list_->setCurrentItem(first_shown);
    display_button_->setEnabled(first_shown != nullptr);
}

void HelpWindow::open_keyword(QListWidgetItem* item) {
    // Null or filtered-out items open nothing.
    if (item == nullptr || item->isHidden()) return;
    open_page(item->data(Qt::UserRole).toString());
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_field_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The key moves the list's current item; returning true keeps the field from handling
            // it as well.
            QCoreApplication::sendEvent(keyword_list_, event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::open_current_keyword() { open_keyword(keyword_list_->currentItem()); }
