// The main window headless: its command table, the document commands with
// answered dialogs, formatting, printing to a PDF file and the greeting.
#include "app/main_window.h"
#include "app/app_texts.h"
#include "app/editor_document.h"
#include "app/font_boxes.h"
#include "app/help_window.h"
#include "app/print_commands.h"
#include "app/program.h"

#include "support/scripted_document_dialogs.h"
#include "support/scripted_tool_dialogs.h"
#include "support/shown_font.h"
#include "support/temp_folder.h"
#include "support/window_widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

using kx::test::editor_of;
using kx::test::font_name_box_of;
using kx::test::font_size_box_of;

namespace {

using ScriptedDialogs = kx::test::ScriptedDocumentDialogs;

// Reads the whole file into memory. If the open fails, readAll on the unopened QFile returns an
// empty array, so callers only ever compare the bytes they get.
QByteArray content_of(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The file name of the page a help window shows.
QString shown_page(const HelpWindow& help) {
    // Takes the help window's QTextBrowser child and keeps only the file name of its local-file
    // source URL, dropping the folder part of the path.
    return QFileInfo(help.findChild<QTextBrowser*>()->source().toLocalFile()).fileName();
}

// The pages of a PDF file.
int page_count(const QByteArray& pdf) {
    // Matches "/Type /Page" followed by any character except "s", so the page tree node "/Type
    // /Pages" is not counted. For example, a two-page file has two /Page objects and one /Pages
    // object, which gives 2. The pattern is static, so it is compiled once.
    static const QRegularExpression page(QStringLiteral("/Type /Page[^s]"));
    // Latin-1 turns each byte into exactly one character, so binary stream data in the PDF cannot
    // upset the conversion before the count.
    return int(QString::fromLatin1(pdf).count(page));
}

// The characters but blanks a PDF file written by Qt draws. Qt embeds only the glyphs it
// draws and tells each one's character in the font's ToUnicode map, which it
// writes uncompressed: "<first> <last> <character>" for a run of glyphs with
// consecutive characters, "<first> <last> [<character> ...]" for others.
QString drawn_characters(const QByteArray& pdf) {
    // Non-greedy, with dot matching newlines, so each beginbfrange…endbfrange block is captured on
    // its own even when there are several blocks, one per embedded font, each spanning many lines.
    static const QRegularExpression section(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Groups 1 and 2 are the first and last glyph ids in hex. Group 3 is the starting character of
    // a consecutive run, and group 4 is the body of a bracketed list. Each match sets exactly one
    // of groups 3 and 4.
    static const QRegularExpression entry(
        QStringLiteral("<([0-9A-Fa-f]+)> <([0-9A-Fa-f]+)> (?:<([0-9A-Fa-f]+)>|\\[([^\\]]*)\\])"));
    // Picks each hex string out of a bracketed list, one per glyph.
    static const QRegularExpression listed(QStringLiteral("<([0-9A-Fa-f]+)>"));
    // Turns a hex string of UTF-16 code units, four digits each, into text: "00410042" gives "AB".
    // Any trailing digits short of a full four are dropped by the loop bound.
    auto character = [](const QString& hex) {
        QString text;
        for (int at = 0; at + 4 <= hex.size(); at += 4) text += QChar(char16_t(hex.mid(at, 4).toUInt(nullptr, 16)));
        return text;
    };
    QString drawn;
    // Walks every map block in the file, then every range entry inside the block's captured body.
    // The static patterns are copied before each globalMatch.
    for (const auto& block : QRegularExpression(section).globalMatch(QString::fromLatin1(pdf))) {
        for (const auto& line : QRegularExpression(entry).globalMatch(block.captured(1))) {
            // The glyph ids only matter as an offset from the first, so their absolute values
            // never reach the result.
            const uint first = line.captured(1).toUInt(nullptr, 16);
            const uint last = line.captured(2).toUInt(nullptr, 16);
            // A single starting character means the glyphs first..last stand for consecutive
            // characters.
            if (!line.captured(3).isEmpty()) {
                const uint start = line.captured(3).toUInt(nullptr, 16);
                // Glyph "first" maps to "start", and each following glyph maps to the next
                // character. For example, "<0003> <0005> <0041>" adds "ABC".
                for (uint glyph = first; glyph <= last; ++glyph) drawn += QChar(char16_t(start + glyph - first));
            } else {
                // In a list, the glyphs take the listed strings in order. Each string may hold
                // more than one code unit, and all of them are added.
                for (const auto& each : QRegularExpression(listed).globalMatch(line.captured(4)))
                    drawn += character(each.captured(1));
            }
        }
    }
    // Glyph 0, the missing-glyph box of every font, stands for no character.
    // Blanks are left out: a font's space may be the glyph of its tab too,
    // and the map names either.
    drawn.removeIf([](QChar c) { return c.isNull() || c.isSpace(); });
    return drawn;
}

// Each character of `text` once, in order.
QString sorted_characters(const QString& text) {
    // Sorts by UTF-16 value and drops adjacent duplicates, so the result does not depend on the
    // order in which glyphs were embedded. "A line" becomes " Aeiln", with the blank and the
    // capital before the small letters.
    QList<QChar> characters(text.begin(), text.end());
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return QString(characters.constData(), characters.size());
}

// QVERIFY inside a void helper records the failure and returns from the helper only. The calling
// test is already marked failed but goes on running.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// Each private slot is a test case that QtTest runs in order. init and cleanup run around every
// one, so each test starts with a new program, main window, scripted dialogs and temporary folder.
// A slot ending in _data supplies the rows for the slot of the same name without the suffix.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Owns the main window. The window and dialogs pointers below point into it and are valid only
    // between init and cleanup.
    std::unique_ptr<Program> program;
    TLogoAppForm* window = nullptr;
    // The scripted document dialogs handed to the program. The test keeps this non-owning pointer
    // to queue answers (open_answers, save_answers, confirm_answers) and to read what was asked
    // and which errors were shown.
    ScriptedDialogs* dialogs = nullptr;
    // A fresh temporary folder for each test; path() builds file names inside it.
    std::unique_ptr<kx::test::TempFolder> folder;

    // Converts through std::string because TempFolder::file takes and returns std::string.
    QString path(const QString& name) const { return QString::fromStdString(folder->file(name.toStdString())); }
    QString caption() const { return window->windowTitle(); }

private slots:
    // The folder is made first, then the program. The greeting is switched off before any test
    // shows the window, and only the greeting test turns it back on. The scripted dialogs replace
    // the program's document dialogs, so no real file or message box appears.
    void init() {
        folder = std::make_unique<kx::test::TempFolder>();
        program = std::make_unique<Program>();
        window = &program->window();
        window->set_greeting(false);
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        program->set_document_dialogs(std::move(scripted));
    }
    void cleanup() {
        // The modified flag is cleared before the program is destroyed, so teardown never meets
        // the unsaved changes a test left behind. The program goes before the folder it may have
        // written into.
        editor_of(*window)->document()->setModified(false);
        program.reset();
        folder.reset();
    }

    // One row per menu item: the menu title, the caption, the shortcut (empty for none), the help
    // context number and the status-bar hint. The row name is the caption.
    void menu_items_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("hint");
        auto row = [](const char* menu, const char* caption, const char* shortcut, int context, const char* hint) {
            QTest::newRow(caption) << QString::fromLatin1(menu) << QString::fromLatin1(caption)
                                   << QString::fromLatin1(shortcut) << context << QString::fromLatin1(hint);
        };
        // Context numbers may repeat across items, as 7 does for Print and Printer Setup and 28
        // for the two screen e-mail encrypts.
        row("&File", "&New", "", 2, "Create a new file.");
        row("&File", "&Open...", "", 1, "Open a file");
        row("&File", "&Save", "", 3, "Save current file");
        row("&File", "Save &As...", "", 4, "Save current file with different name");
        row("&File", "&Encryption Save", "", 5, "Save if you have an encoded message on the screen to save.");
        row("&File", "En&cryption Save As...", "", 6, "Save as, if you have an encypted message on the screen.");
        row("&File", "&Print", "", 7, "Print a file.");
        row("&File", "Printer Setup...", "", 7, "Setup for printing.");
        row("&File", "E&xit", "Alt+X", 8, "Exit application");
        row("&Edit", "&Undo", "Ctrl+E", 9, "Undo the last mistake you made.");
        row("&Edit", "&Cut", "Ctrl+X", 10, "Cut out what you highlighted. Note this could be brought back by Undo.");
        row("&Edit", "C&opy", "Ctrl+C", 11, "Makes a copy of what you highlighted for pasting.");
        row("&Edit", "Select &All", "Ctrl+S", 12, "Highlights everything on screen.");
        row("&Edit", "&Paste", "Ctrl+P", 13, "Paste from what you have copied.");
        row("&Edit", "&Font...", "Ctrl+F", 14,
            "Change font stlye, size, color, bold, italic, .etc to what you highlighted.");
        row("&Tools", "&E-mail Encrypt 400,000 patterns", "", 39,
            "Encrypt a text file by using characters that are used by internet providers.");
        row("&Tools", "&Maximum Encrypt 4.7 million patterns", "", 22,
            "Encrypts all files .exe .ppt .doc .wpf .txt  .etc. Send as a file through the internet only.");
        row("&Tools", "&Decrypt", "", 20, "Decrypts both E-mail and maximum encryption.");
        row("&Tools", "&Analyze", "", 23, "Checks to see if each character is uniquely encrypted.");
        row("&Tools", "E&rase", "", 25,
            "Erase a file permanently. WARNING !!! After it's erased it cannot be brought back by win95 or NT.");
        row("&Screen Tools", "&E-mail encrypt 400,000 patterns", "", 28, "E-mail encrypt a message on screen.");
        row("&Screen Tools", "&Compact E-mail encrypt 400,000 patterns", "", 28,
            "Encrypt only in text form saving space on a encrypted message.");
        row("&Screen Tools", "&Analyze", "", 33, "Analyze an encrypted message on screen.");
        row("&Screen Tools", "&Decrypt", "", 29, "Decrypts an encoded message on screen.");
        row("&Help", "&Contents", "", 31, "gives a listing of contents");
        row("&Help", "&Search for Help On...", "", 0, "gives a search on help related items");
        row("&Help", "&How to Use Help", "", 32, "displays information on how to use help");
        row("&Help", "&Tips", "", 34, "Gives helpful tips.");
        row("&Help", "A&bout..", "", 18, "Tells about software.");
    }

    void menu_items() {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(int, context);
        QFETCH(QString, hint);
        // Looks the item up by menu title and caption. The QVERIFY stops the test before a null
        // action is used.
        QAction* act = window->action(menu, caption);
        QVERIFY(act);
        // An empty string makes an empty QKeySequence, so such a row asserts that the item has no
        // shortcut.
        QCOMPARE(act->shortcut(), QKeySequence(shortcut));
        // The help context travels as the dynamic property "helpContext" on the action.
        QCOMPARE(act->property("helpContext").toInt(), context);
        QCOMPARE(act->statusTip(), hint);
    }

    // Collects the shortcut of every QAction under the window, including toolbar and right-click
    // actions, so a shortcut added anywhere fails the test. The list is sorted so that creation
    // order does not matter.
    void exactly_seven_shortcuts() {
        QStringList keys;
        for (QAction* act : window->findChildren<QAction*>())
            if (!act->shortcut().isEmpty()) keys << act->shortcut().toString();
        keys.sort();
        QCOMPARE(keys, (QStringList{"Alt+X", "Ctrl+C", "Ctrl+E", "Ctrl+F", "Ctrl+P", "Ctrl+S", "Ctrl+X"}));
    }

    // Select All, Copy and Cut leave the editor empty. Two pastes give the text twice, and one
    // Undo removes only the second paste, so each paste is its own undo step.
    void menu_items_run_their_commands() {
        QTextEdit* editor = editor_of(*window);
        editor->setPlainText(QStringLiteral("some text"));
        window->action("&Edit", "Select &All")->trigger();
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("some text"));
        window->action("&Edit", "C&opy")->trigger();
        window->action("&Edit", "&Cut")->trigger();
        QCOMPARE(editor->toPlainText(), QString());
        window->action("&Edit", "&Paste")->trigger();
        window->action("&Edit", "&Paste")->trigger();
        QCOMPARE(editor->toPlainText(), QStringLiteral("some textsome text"));
        window->action("&Edit", "&Undo")->trigger();
        QCOMPARE(editor->toPlainText(), QStringLiteral("some text"));
        // Cleared so that New goes through without asking about unsaved changes, which would use
        // up a scripted answer.
        editor->document()->setModified(false);
        window->action("&File", "&New")->trigger();
        QCOMPARE(caption(), QStringLiteral("KX-TRUX version 2.0 - [Untitled]"));
        // No save answer is queued, so the dialog only logs what it was asked.
        window->action("&File", "Save &As...")->trigger();
        QCOMPARE(dialogs->asked.last(), QStringLiteral("save:Save as"));
        window->action("&File", "&Open...")->trigger();
        QCOMPARE(dialogs->asked.last(), QStringLiteral("open"));
    }

    // index is the item's position in the right-click menu. Position 4 is the separator, so Font
    // is at 5.
    void right_click_menu_items_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("menu");  // the menu whose action the item shares; empty for its own
        QTest::newRow("e-mail") << 0 << "&E-mail encrypt 400,000 patterns" << "E-mail encrypt a message on screen."
                                << "&Screen Tools";
        QTest::newRow("compact") << 1 << "&Compact E-mail encrypt 400,000 patterns"
                                 << "Encrypt only in text form saving space on a encoded message." << "";
        QTest::newRow("analyze") << 2 << "&Analyze" << "Analize a encoded message on screen." << "";
        QTest::newRow("decrypt") << 3 << "&Decrypt" << "Decrypt an encoded message on screen." << "";
        QTest::newRow("font") << 5 << "&Font..."
                              << "Change font stlye, size, color, bold, italic, .etc to what you highlighted."
                              << "&Edit";
    }

    void right_click_menu_items() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QString, menu);
        // The right-click menu is found by its object name. It holds six entries: four screen
        // tools, a separator and Font.
        const QList<QAction*> items = window->findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions();
        QCOMPARE(items.size(), 6);
        QVERIFY(items.at(4)->isSeparator());
        QAction* item = items.at(index);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->statusTip(), hint);
        // With no menu given, the lookup falls back to the Screen Tools item of the same caption.
        // That item must exist even when the right-click menu uses an action of its own.
        QAction* menu_item = window->action(menu.isEmpty() ? QStringLiteral("&Screen Tools") : menu, caption);
        QVERIFY(menu_item != nullptr);
        // The same caption and hint: the menu item's own action, whose
        // shortcut this menu does not show. A hint of its own: an action of its own.
        QCOMPARE(item == menu_item, !menu.isEmpty());
        // A shared action may carry a shortcut, as Font does with Ctrl+F, but this menu must not
        // display it.
        QVERIFY(item->shortcut().isEmpty() || !item->isShortcutVisibleInContextMenu());
    }

    void right_click_menu_runs_the_screen_tools_and_the_font_dialog() {
        // Looked up with an empty menu title; this is the compact command that the right-click
        // menu triggers.
        QAction* compact = window->action(QString(), QStringLiteral("&Compact E-mail encrypt 400,000 patterns"));
        QVERIFY(compact != nullptr);
        editor_of(*window)->setPlainText(QStringLiteral("words"));
        // With no phrase given the command ends at its password dialog.
        auto tools = std::make_unique<kx::test::ScriptedToolDialogs>();
        kx::test::ScriptedToolDialogs* asked = tools.get();
        program->set_tool_dialogs(std::move(tools));
        compact->trigger();
        QCOMPARE(asked->log, (std::vector<std::string>{"password:Compact E-mail encrypt on screen|ON SCREEN"}));
        // The command stopped at its first dialog, so the editor text is unchanged.
        QCOMPARE(editor_of(*window)->toPlainText(), QStringLiteral("words"));
    }

    // Highlighting an item of the right-click menu, with the mouse or the
    // keys, shows its hint in the status bar; closing the menu clears it.
    void right_click_menu_hints_reach_the_status_bar() {
        // Hover and key navigation need a shown, exposed window, which is why this test shows one.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget* viewport = editor_of(*window)->viewport();
        // A mouse-reason context-menu event is sent straight to the viewport, at local point (20,
        // 20) and the matching global point, instead of a real right click.
        QContextMenuEvent right_click(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(viewport, &right_click);
        auto* popup = window->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QStatusBar* status = window->statusBar();

        // An item whose action the menu owns, as QMenu::addAction makes it.
        QAction* owned_by_menu = popup->addAction(QStringLiteral("Probe"));
        owned_by_menu->setStatusTip(QStringLiteral("A hint of an action the menu owns."));
        // Re-laid out so that the added item has a geometry before actionGeometry reads it.
        popup->adjustSize();
        const QList<QAction*> items = popup->actions();
        for (QAction* item : items) {
            if (item->isSeparator()) continue;
            // Moving the mouse to the centre of each item highlights it. QTRY waits because the
            // hover reaches the status bar through queued events.
            QTest::mouseMove(popup, popup->actionGeometry(item).center());
            QTRY_COMPARE(status->currentMessage(), item->statusTip());
        }
        // The keys, from the last item on: round to the first, and over the
        // separator both ways.
        const QString font_hint =
            QStringLiteral("Change font stlye, size, color, bold, italic, .etc to what you highlighted.");
        // The last item hovered was the added Probe item at the end, so Down wraps to the first
        // item.
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(status->currentMessage(), QStringLiteral("E-mail encrypt a message on screen."));
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(status->currentMessage(),
                 QStringLiteral("Encrypt only in text form saving space on a encoded message."));
        // Two presses, to Analyze and then Decrypt; only the second is checked.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(status->currentMessage(), QStringLiteral("Decrypt an encoded message on screen."));
        // Down from Decrypt skips the separator at index 4 and lands on Font.
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(status->currentMessage(), font_hint);
        // Up from Font skips the separator the other way.
        QTest::keyClick(popup, Qt::Key_Up);
        QCOMPARE(status->currentMessage(), QStringLiteral("Decrypt an encoded message on screen."));
        // Escape closes the menu, and the status message must then be empty.
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(status->currentMessage(), QString());
        // The Probe action belongs to the popup. Deleting it removes it from the menu before the
        // window is torn down.
        delete owned_by_menu;
    }

    // "gap" stands for any widget that is neither a tool button nor a font box; each such widget
    // must be exactly 3 pixels wide.
    void toolbar_items_data() {
        QTest::addColumn<QStringList>("items");
        QTest::newRow("left to right") << QStringList{
            "gap",           "Open file button", "Save button", "Print button",
            "gap",           "FontName",         "FontSize",    "gap",
            "gap",           "Undo button",      "gap",         "Bold button",
            "Italic button", "Underline button", "gap",         "Align LEFT",
            "Align CENTER",  "Align RIGHT",      "gap"};
    }

    void toolbar_items() {
        QFETCH(QStringList, items);
        auto* bar = window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        QStringList shown;
        // Classifies each toolbar action by its widget. Buttons are named by their tooltip and
        // must have a matching status tip and an icon, font boxes are named by their object name,
        // and anything else counts as a gap.
        for (QAction* act : bar->actions()) {
            QWidget* widget = bar->widgetForAction(act);
            if (qobject_cast<QToolButton*>(widget)) {
                shown << act->toolTip();
                QCOMPARE(act->statusTip(), act->toolTip());
                QVERIFY(!act->icon().isNull());
            } else if (qobject_cast<QComboBox*>(widget) || qobject_cast<QSpinBox*>(widget)) {
                shown << widget->objectName();
            } else {
                QCOMPARE(widget->width(), 3);
                shown << QStringLiteral("gap");
            }
        }
        QCOMPARE(shown, items);
        // The font boxes carry tips of their own, set on the widgets themselves.
        QCOMPARE(font_name_box_of(*window)->toolTip(), QStringLiteral("Font Name"));
        QCOMPARE(font_name_box_of(*window)->statusTip(), QStringLiteral("Select font name"));
        QCOMPARE(font_size_box_of(*window)->toolTip(), QStringLiteral("Font Size"));
        QCOMPARE(font_size_box_of(*window)->statusTip(), QStringLiteral("Select font size"));
    }

    void toolbar_buttons_run_their_commands() {
        auto* bar = window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        // Finds a toolbar action by its tooltip, or returns null when none matches.
        auto button = [bar](const char* hint) -> QAction* {
            for (QAction* act : bar->actions())
                if (act->toolTip() == QLatin1String(hint)) return act;
            return nullptr;
        };
        QTextEdit* editor = editor_of(*window);
        editor->setPlainText(QStringLiteral("word"));
        editor->selectAll();
        button("Bold button")->trigger();
        QCOMPARE(editor->currentCharFormat().fontWeight(), int(QFont::Bold));
        button("Align CENTER")->trigger();
        QCOMPARE(editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // Two undos take back the centring and the bold, one step each, leaving normal weight.
        button("Undo button")->trigger();
        button("Undo button")->trigger();
        QCOMPARE(editor->currentCharFormat().fontWeight(), int(QFont::Normal));
        // Cleared so that the buttons below go through without the unsaved-changes question. Save
        // on an untitled document then opens the Save As dialog.
        editor->document()->setModified(false);
        button("Save button")->trigger();
        QCOMPARE(dialogs->asked.last(), QStringLiteral("save:Save as"));
        button("Open file button")->trigger();
        QCOMPARE(dialogs->asked.last(), QStringLiteral("open"));
    }

    // The window is shown so that key presses and the help window have a real window to work with.
    void f1_opens_the_topic_of_what_it_is_pressed_on() {
        window->show();
        // The mouse away from the window: the control with the focus counts.
        QCursor::setPos(window->geometry().bottomRight() + QPoint(40, 40));
        // With the mouse moved outside the window, the focused font-name box decides the topic,
        // which is context 14.
        font_name_box_of(*window)->setFocus();
        QTest::keyClick(font_name_box_of(*window), Qt::Key_F1);
        auto* help = window->findChild<HelpWindow*>();
        QVERIFY(help != nullptr);
        QCOMPARE(shown_page(*help), HelpWindow::page_for_context(14));

        // The focus counts also with the mouse over a control without a topic.
        help->show_context(17);
        QCursor::setPos(editor_of(*window)->viewport()->mapToGlobal(QPoint(10, 10)));
        font_name_box_of(*window)->setFocus();
        QTest::keyClick(font_name_box_of(*window), Qt::Key_F1);
        QCOMPARE(shown_page(*help), HelpWindow::page_for_context(14));

        // A highlighted menu item: its topic, and the menu closes.
        auto* file = window->findChild<QMenu*>(QStringLiteral("File"));
        // The menu is opened without the mouse, and the Exit item (context 8) is highlighted
        // directly.
        file->popup(window->geometry().topLeft());
        file->setActiveAction(window->action(QStringLiteral("&File"), QStringLiteral("E&xit")));
        QTest::keyClick(file, Qt::Key_F1);
        QCOMPARE(shown_page(*help), HelpWindow::page_for_context(8));
        QVERIFY(!file->isVisible());

        // A menu with nothing highlighted: the menu's own topic.
        auto* edit = window->findChild<QMenu*>(QStringLiteral("Edit"));
        edit->popup(window->geometry().topLeft());
        // With nothing highlighted, F1 in the Edit menu shows that menu's own topic, context 17.
        edit->setActiveAction(nullptr);
        QTest::keyClick(edit, Qt::Key_F1);
        QCOMPARE(shown_page(*help), HelpWindow::page_for_context(17));

        // The right-click menu has no topics, also on the items it shares with the menus.
        auto* popup = window->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        popup->popup(window->geometry().topLeft());
        // The first right-click item is the shared Screen Tools action, yet F1 leaves the page at
        // 17 and opens no second help window.
        popup->setActiveAction(popup->actions().constFirst());
        QTest::keyClick(popup, Qt::Key_F1);
        QCOMPARE(shown_page(*help), HelpWindow::page_for_context(17));
        QCOMPARE(window->findChildren<HelpWindow*>().size(), 1);
        popup->close();
    }

    void menu_order() {
        QStringList titles;
        // The top-level menu titles, in menu bar order.
        for (QAction* act : window->menuBar()->actions()) titles << act->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Tools", "&Screen Tools", "&Help"}));
    }

    void font_name_box_is_sorted_and_leaves_the_editor_font() {
        QComboBox* box = font_name_box_of(*window);
        // The list is checked to be sorted without regard to case, free of duplicates and free of
        // bracketed maker suffixes.
        QVERIFY(box->count() > 0);
        QStringList names;
        for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
        QStringList sorted = names;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);
        // One entry per typeface, by its plain name.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        for (const QString& name : names) QVERIFY2(!name.contains(QLatin1Char('[')), qPrintable(name));
        // The first entry is selected, but the editor's default font family and the 8-point size
        // stay as they are. The size box goes up to 100.
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(editor_of(*window)->document()->defaultFont().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font_size_box_of(*window)->value(), 8);
        QCOMPARE(font_size_box_of(*window)->maximum(), 100);
    }

    void typefaces_are_named_without_their_makers_data() {
        // families is the input list and names the expected result of typeface_names.
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one maker") << QStringList{"DejaVu Sans", "Cantarell"}
                                   << QStringList{"Cantarell", "DejaVu Sans"};
        // A trailing bracketed maker is dropped whatever its case or padding, so "[urw]", "[URW ]"
        // and "[UKWN]" all merge into one name for each face.
        QTest::newRow("several makers") << QStringList{"Nimbus Sans [urw]", "C059 [UKWN]", "Nimbus Sans [URW ]",
                                                       "C059 [urw]", "Nimbus Sans [UKWN]"}
                                        << QStringList{"C059", "Nimbus Sans"};
        // A family listed both plain and with a maker yields a single name.
        QTest::newRow("a face of one maker beside the same of several")
            << QStringList{"Nimbus Roman", "Nimbus Roman [urw]"} << QStringList{"Nimbus Roman"};
        // Only a trailing bracket is taken as a maker; a bracket inside the name stays.
        QTest::newRow("brackets inside a name stay")
            << QStringList{"Font [Beta] Sans"} << QStringList{"Font [Beta] Sans"};
        // The sort ignores case, so "bitstream charter" falls between "Arial" and "Bookman".
        QTest::newRow("alphabetical whatever the case")
            << QStringList{"bitstream charter", "Arial [Monotype]", "Bookman"}
            << QStringList{"Arial", "bitstream charter", "Bookman"};
    }

    void typefaces_are_named_without_their_makers() {
        QFETCH(QStringList, families);
        QFETCH(QStringList, names);
        QCOMPARE(typeface_names(families), names);
    }

    // The caption starts with the bare title. New adds "[Untitled]", and an opened or saved file
    // shows only its file name, while the document name keeps the full path.
    void captions_follow_the_document() {
        QCOMPARE(caption(), QStringLiteral("KX-TRUX version 2.0"));
        window->FileNew();
        QCOMPARE(caption(), QStringLiteral("KX-TRUX version 2.0 - [Untitled]"));
        write(path("letter.rtf"), "{\\rtf1 Hello}");
        // Each call to a dialog takes the next queued answer.
        dialogs->open_answers.push_back(path("letter.rtf"));
        window->FileOpen();
        QCOMPARE(caption(), QStringLiteral("KX-TRUX version 2.0 - letter.rtf"));
        QCOMPARE(window->editor_document().name(), path("letter.rtf"));
        dialogs->save_answers.push_back(path("copy.rtf"));
        window->FileSaveAs();
        QCOMPARE(caption(), QStringLiteral("KX-TRUX version 2.0 - copy.rtf"));
        editor_of(*window)->insertPlainText(QStringLiteral("more "));
        QVERIFY(editor_of(*window)->document()->isModified());
        // Save writes to the current name without asking, clears the modified flag and leaves the
        // caption alone.
        window->FileSave();
        QVERIFY(!editor_of(*window)->document()->isModified());
        QCOMPARE(caption(), QStringLiteral("KX-TRUX version 2.0 - copy.rtf"));
    }

    // Save on an untitled document goes to the Save As dialog. Nothing is queued, so no name is
    // given: exactly one question is asked and the document stays Untitled.
    void saving_an_untitled_document_asks_for_a_name() {
        editor_of(*window)->setPlainText(QStringLiteral("text"));
        window->FileSave();
        QCOMPARE(dialogs->asked, QStringList{QStringLiteral("save:Save as")});
        QCOMPARE(window->editor_document().name(), QStringLiteral("Untitled"));
    }

    // Only yes writes over the file. No and cancel both leave the file and the caption as they
    // were.
    void save_as_over_an_existing_file_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes") << int(DocumentDialogs::Answer::yes) << true;
        QTest::newRow("no") << int(DocumentDialogs::Answer::no) << false;
        QTest::newRow("cancel") << int(DocumentDialogs::Answer::cancel) << false;
    }

    void save_as_over_an_existing_file() {
        QFETCH(int, answer);
        QFETCH(bool, written);
        write(path("old.txt"), "old content");
        editor_of(*window)->setPlainText(QStringLiteral("new content"));
        QString before = caption();
        dialogs->save_answers.push_back(path("old.txt"));
        dialogs->confirm_answers.push_back(DocumentDialogs::Answer(answer));
        window->FileSaveAs();
        // The overwrite question names the full path of the file.
        QCOMPARE(dialogs->asked.last(), QStringLiteral("OK to overwrite ") + path("old.txt"));
        // Written exactly when the old bytes changed and the caption moved to the new name. A
        // written file is rich text.
        QCOMPARE(content_of(path("old.txt")) == "old content", !written);
        QCOMPARE(caption() == before, !written);
        if (written) QVERIFY(content_of(path("old.txt")).startsWith("{\\rtf1"));
    }

    // A file whose name equals the untitled placeholder, once opened from disk, saves back in
    // place without any save dialog.
    void a_file_named_untitled_is_saved_in_place() {
        write(path("Untitled"), "plain");
        dialogs->open_answers.push_back(path("Untitled"));
        window->FileOpen();
        editor_of(*window)->append(QStringLiteral("more"));
        window->FileSave();
        QVERIFY(dialogs->asked.filter(QStringLiteral("save:")).isEmpty());
        QVERIFY(content_of(path("Untitled")).startsWith("{\\rtf1"));
    }

    // CRLF line ends become plain newlines on opening. Saving writes rich text with the braces
    // escaped.
    void plain_files_open_as_text_and_save_as_rich_text() {
        write(path("notes.txt"), "first line\r\nsecond {line}\r\n");
        dialogs->open_answers.push_back(path("notes.txt"));
        window->FileOpen();
        QCOMPARE(editor_of(*window)->toPlainText(), QStringLiteral("first line\nsecond {line}\n"));
        window->FileSave();
        QByteArray saved = content_of(path("notes.txt"));
        QVERIFY(saved.startsWith("{\\rtf1"));
        QVERIFY(saved.contains("second \\{line\\}"));
    }

    // Any file that is not rich text opens as plain characters in the
    // editor's default font, 8-point "MS Sans Serif", and what is typed
    // after it comes out the same; a rich-text file keeps its own sizes.
    void plain_files_open_in_the_editors_default_font() {
        // The positions fall at the start, inside the first line, at the start of the second line
        // and near the end. characterCount includes the final paragraph separator, so count − 3 is
        // index 21, the last "e" of "second line".
        QTextDocument& shown = *editor_of(*window)->document();
        write(path("notes.txt"), "first line\r\nsecond line\r\n");
        dialogs->open_answers.push_back(path("notes.txt"));
        window->FileOpen();
        QVERIFY(dialogs->errors.isEmpty());
        // Every checked character must use the editor's default family at exactly 8 points.
        for (int position : {0, 5, 12, int(shown.characterCount()) - 3}) {
            const QFont font = kx::test::shown_font(shown, position);
            QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(font.pointSizeF(), 8.0);
        }
        editor_of(*window)->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor_of(*window), "typed");
        // characterCount() − 2 is the last typed character, "d", just before the final separator.
        QCOMPARE(kx::test::shown_font(shown, shown.characterCount() - 2).pointSizeF(), 8.0);
        // Cleared so that the next Open goes through without the unsaved-changes question.
        shown.setModified(false);

        // \fs counts half-points, so \fs40 gives 20 points. "small" has no \fs of its own, and the
        // test expects 12 points there, at position 6 of "large small".
        write(path("letter.rtf"), "{\\rtf1 {\\fs40 large} small}");
        dialogs->open_answers.push_back(path("letter.rtf"));
        window->FileOpen();
        QCOMPARE(kx::test::shown_font(shown, 0).pointSizeF(), 20.0);
        QCOMPARE(kx::test::shown_font(shown, 6).pointSizeF(), 12.0);
    }

    // Undo after Open must not bring back the text typed before it, so the opened document starts
    // with no earlier undo steps.
    void undo_after_opening_never_brings_the_previous_document_back() {
        QTest::keyClicks(editor_of(*window), "the document before");
        editor_of(*window)->document()->setModified(false);
        write(path("letter.rtf"), "{\\rtf1 \\b opened\\b0}");
        dialogs->open_answers.push_back(path("letter.rtf"));
        window->FileOpen();
        window->Undo1Click();
        QCOMPARE(editor_of(*window)->toPlainText(), QStringLiteral("opened"));
    }

    // In plain-text mode a rich-text file shows its raw markup. Saving writes the bare text with
    // CRLF line ends and adds no trailing line end.
    void plain_text_mode_saves_and_loads_bare_text() {
        window->editor_document().set_editor_mode(EditorMode::plain_text);
        write(path("doc.rtf"), "{\\rtf1 \\b bold\\b0}");
        dialogs->open_answers.push_back(path("doc.rtf"));
        window->FileOpen();
        QCOMPARE(editor_of(*window)->toPlainText(), QStringLiteral("{\\rtf1 \\b bold\\b0}"));
        editor_of(*window)->setPlainText(QStringLiteral("line one\nline two"));
        dialogs->save_answers.push_back(path("bare.txt"));
        window->FileSaveAs();
        QCOMPARE(content_of(path("bare.txt")), QByteArray("line one\r\nline two"));
    }

    // A missing file reports "Cannot open file" with its path, and the document stays Untitled.
    void load_and_save_errors_reach_the_error_box() {
        dialogs->open_answers.push_back(path("missing.rtf"));
        window->FileOpen();
        QCOMPARE(dialogs->errors, QStringList{QStringLiteral("Cannot open file ") + path("missing.rtf")});
        QCOMPARE(window->editor_document().name(), QStringLiteral("Untitled"));
        // A folder that does not exist makes the file impossible to create.
        dialogs->save_answers.push_back(path("no/such/folder.rtf"));
        window->FileSaveAs();
        QCOMPARE(dialogs->errors.last(), QStringLiteral("Cannot create file ") + path("no/such/folder.rtf"));
        // /dev/full can be opened but every write to it fails, which reaches the failed-write
        // message. The device exists, so the overwrite question is asked and answered yes. The
        // failed save leaves the name Untitled.
        if (QFile::exists(QStringLiteral("/dev/full"))) {
            editor_of(*window)->setPlainText(QStringLiteral("x"));
            dialogs->save_answers.push_back(QStringLiteral("/dev/full"));
            dialogs->confirm_answers.push_back(DocumentDialogs::Answer::yes);
            window->FileSaveAs();
            QCOMPARE(dialogs->errors.last(), QStringLiteral("Failed to Save Stream"));
            QCOMPARE(window->editor_document().name(), QStringLiteral("Untitled"));
        }
    }

    // The three commands that must ask before dropping unsaved text.
    void unsaved_changes_are_asked_about_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("new") << "new";
        QTest::newRow("open") << "open";
        QTest::newRow("exit") << "exit";
    }

    void unsaved_changes_are_asked_about() {
        QFETCH(QString, way);
        // Runs the command chosen by the row.
        auto go = [&] {
            if (way == "new") window->FileNew();
            if (way == "open") window->FileOpen();
            if (way == "exit") window->FileExit();
        };
        // Shown so that Exit can be seen as the window becoming hidden.
        window->show();
        editor_of(*window)->insertPlainText(QStringLiteral("precious"));
        QVERIFY(editor_of(*window)->document()->isModified());
        // Cancel keeps everything.
        dialogs->confirm_answers.push_back(DocumentDialogs::Answer::cancel);
        go();
        // The first question asked; later rounds append more entries to the log.
        QCOMPARE(dialogs->asked.first(), QStringLiteral("Save changes to Untitled?"));
        QCOMPARE(editor_of(*window)->toPlainText(), QStringLiteral("precious"));
        QVERIFY(window->isVisible());
        // Yes with a cancelled Save As stops too: nothing was saved.
        dialogs->confirm_answers.push_back(DocumentDialogs::Answer::yes);
        go();
        // The typed text is still there, so the command did not go ahead after the unfinished
        // save.
        QCOMPARE(editor_of(*window)->toPlainText(), QStringLiteral("precious"));
        // Yes with a name saves and goes on.
        dialogs->confirm_answers.push_back(DocumentDialogs::Answer::yes);
        dialogs->save_answers.push_back(path("kept.rtf"));
        // The save answer is taken by Save As, and the saved file holds the typed text.
        go();
        QVERIFY(content_of(path("kept.rtf")).contains("precious"));
        if (way == "new") QCOMPARE(editor_of(*window)->toPlainText(), QString());
        if (way == "exit") QVERIFY(!window->isVisible());
    }

    // Calling the document's file_new directly, not the window's command, clears without asking.
    // It still resets the modified flag and the caption.
    void the_auto_erase_clearing_never_asks() {
        editor_of(*window)->setPlainText(QStringLiteral("message"));
        QTest::keyClicks(editor_of(*window), "typed");
        QVERIFY(editor_of(*window)->document()->isModified());
        window->editor_document().file_new();
        QVERIFY(dialogs->asked.isEmpty());
        QVERIFY(!editor_of(*window)->document()->isModified());
        QCOMPARE(editor_of(*window)->toPlainText(), QString());
        QCOMPARE(caption(), QStringLiteral("KX-TRUX version 2.0 - [Untitled]"));
    }

    // Style buttons toggle their own state rather than reading the selection. The first click sets
    // bold on "one".
    void style_toggles_follow_their_clicks_not_the_text() {
        QTextEdit* editor = editor_of(*window);
        editor->setPlainText(QStringLiteral("one two"));
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        window->BoldButtonClick();
        QCOMPARE(editor->currentCharFormat().fontWeight(), int(QFont::Bold));
        // Another (plain) word: the second click removes bold, it does not add it.
        cursor.setPosition(4);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        // The second click turns bold off even though "two" was never bold.
        window->BoldButtonClick();
        QCOMPARE(editor->currentCharFormat().fontWeight(), int(QFont::Normal));
        // With no selection the attributes apply to what is typed next.
        cursor.clearSelection();
        editor->setTextCursor(cursor);
        // With the caret alone, italic applies to the next typed character.
        window->ItalicButtonClick();
        editor->insertPlainText(QStringLiteral("!"));
        // The format of the character before the caret: the '!' just typed.
        QVERIFY(editor->textCursor().charFormat().fontItalic());
        // Underline is added on top of italic, and both stay in the current format.
        window->UnderlineButtonClick();
        QVERIFY(editor->currentCharFormat().fontUnderline());
        QVERIFY(editor->currentCharFormat().fontItalic());
    }

    void alignment_and_font_choices_apply_to_the_selection() {
        QTextEdit* editor = editor_of(*window);
        editor->setPlainText(QStringLiteral("word"));
        editor->selectAll();
        // Centre and then right alignment; right is checked as a flag of the alignment.
        window->CenterClick();
        QCOMPARE(editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        window->RightClick();
        QVERIFY(editor->alignment() & Qt::AlignRight);
        // Setting the size box applies 20 points to the selection.
        font_size_box_of(*window)->setValue(20);
        QCOMPARE(editor->currentCharFormat().fontPointSize(), 20.0);
        // Choosing the first font name changes the family of the selection and keeps its 20-point
        // size.
        window->FontNameChange(0);
        QCOMPARE(editor->currentCharFormat().fontFamilies().toStringList().value(0),
                 font_name_box_of(*window)->itemText(0));
        QCOMPARE(editor->currentCharFormat().fontPointSize(), 20.0);
    }

    // The document alone, page after page: its characters and nothing else,
    // no page numbers.
    void printing_to_a_pdf_file_gives_the_document_alone() {
        // 300 lines are enough to need at least two pages.
        editor_of(*window)->setPlainText(QString(QStringLiteral("A line of the letter.\n")).repeated(300));
        // A high-resolution printer writing a PDF file, so print_document runs without any dialog.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("letter.pdf"));
        QVERIFY(print_document(window->editor_document(), printer));
        QByteArray pdf = content_of(path("letter.pdf"));
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(page_count(pdf) >= 2);
        // The drawn characters of "A line of the letter.", without blanks, sorted and each once,
        // are exactly ".Aefhilnort". Any header or page number would add characters.
        QCOMPARE(sorted_characters(drawn_characters(pdf)), QStringLiteral(".Aefhilnort"));

        // An empty document: one empty page.
        editor_of(*window)->clear();
        printer.setOutputFileName(path("empty.pdf"));
        QVERIFY(print_document(window->editor_document(), printer));
        pdf = content_of(path("empty.pdf"));
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(page_count(pdf), 1);
        QCOMPARE(drawn_characters(pdf), QString());

        // print_document reports false when the output file cannot be created.
        printer.setOutputFileName(path("no/such/folder/letter.pdf"));
        QVERIFY(!print_document(window->editor_document(), printer));
    }

    // The pages are the printer's page area filled with lines, with no room
    // kept for margins or page numbers.
    void printed_pages_are_full_of_lines() {
        // setPlainText of 2000 "Line\n" gives 2001 lines, the last one empty, which is where the +
        // 1 below comes from.
        const int lines = 2000;
        editor_of(*window)->setPlainText(QString(QStringLiteral("Line\n")).repeated(lines));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("lines.pdf"));
        QVERIFY(print_document(window->editor_document(), printer));
        const QFontMetricsF metrics(editor_of(*window)->document()->defaultFont(), &printer);
        // Page height in device pixels divided by the line spacing, both measured for the printer,
        // gives the number of whole lines that fit on a page.
        const int per_page = int(printer.height() / metrics.lineSpacing());
        // A rounded-up division: with 100 lines per page, (2001 + 99) / 100 = 21 pages. The check
        // allows one page either way for rounding of line heights.
        const int expected = (lines + 1 + per_page - 1) / per_page;
        const int pages = page_count(content_of(path("lines.pdf")));
        QVERIFY2(std::abs(pages - expected) <= 1,
                 qPrintable(QStringLiteral("%1 pages of %2 lines, not %3").arg(pages).arg(per_page).arg(expected)));
    }

    // The greeting is switched on for this test only. A 20 ms timer closes any modal dialog that
    // appears and counts those carrying the about title.
    void about_box_greets_only_at_the_first_activation() {
        window->set_greeting(true);
        int shown = 0;
        auto close_modal = [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (modal->windowTitle() == QStringLiteral("About KX-TRUX v2.0")) ++shown;
                modal->close();
            }
        };
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, close_modal);
        timer.start(20);
        window->show();
        window->activateWindow();
        // QTRY waits until the first activation has shown and closed the about box.
        QTRY_COMPARE(shown, 1);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window, &activate);
        // A second activation event, with time for the timer to run, must not show the about box
        // again.
        QTest::qWait(100);
        QCOMPARE(shown, 1);
        // The about box is modal, so About1Click returns only after the timer has closed it. That
        // is why the count is already 2 with no waiting.
        window->About1Click();
        QCOMPARE(shown, 2);
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include supplies the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
