// The help window: each help context number opens its own topic, unknown
// numbers open the contents, the keyword search narrows and opens topics, and
// every link of the help pages leads to a page (and anchor) that exists.

#include "app/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

namespace {

// Reads a page from the help folder as UTF-8 HTML into a new document; returns nullptr when the
// file cannot be opened, so callers check before using it.
std::unique_ptr<QTextDocument> load_page(const QString& file_name) {
    QFile file(QDir(HelpWindow::help_folder()).filePath(file_name));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(QString::fromUtf8(file.readAll()));
    return document;
}

// Walks every text fragment of every block and collects each non-empty anchor href once, keeping
// the order in which they first appear.
QStringList links_of(const QTextDocument& document) {
    QStringList links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty() && !links.contains(format.anchorHref()))
                links.append(format.anchorHref());
        }
    }
    return links;
}

// Unlike links_of, names are not deduplicated; callers only test whether a name is present.
QStringList anchor_names_of(const QTextDocument& document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) names += it.fragment().charFormat().anchorNames();
    }
    return names;
}

// Only regular files ending in .html, sorted by name, so the data rows come out in a stable order.
QStringList page_files() {
    return QDir(HelpWindow::help_folder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// The help window's controls, found by their names.
QTextBrowser* browser_of(const HelpWindow& window) { return window.findChild<QTextBrowser*>(QStringLiteral("browser")); }
QLineEdit* search_field_of(const HelpWindow& window) {
    return window.findChild<QLineEdit*>(QStringLiteral("search_field"));
}
QListWidget* keyword_list_of(const HelpWindow& window) {
    return window.findChild<QListWidget*>(QStringLiteral("keyword_list"));
}

// toLocalFile leaves out any fragment, and fileName drops the folder, so "/x/help/erase.html#a"
// gives "erase.html".
QString shown_file(const HelpWindow& window) { return QFileInfo(browser_of(window)->source().toLocalFile()).fileName(); }

// The title comes from the shown document's own title element.
QString shown_title(const HelpWindow& window) { return browser_of(window)->documentTitle(); }

// Matches the button text exactly, including the '&' of its shortcut, and returns nullptr when no
// button has it.
QPushButton* button(const HelpWindow& window, const QString& text) {
    for (QPushButton* candidate : window.findChildren<QPushButton*>()) {
        if (candidate->text() == text) return candidate;
    }
    return nullptr;
}

// The help context numbers of the menus and controls.
const QList<int> all_contexts{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                              19, 20, 22, 23, 25, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The help window must be a top-level window with its own caption.
    void window_has_its_caption() {
        HelpWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("KX-TRUX95NT v2.0 Help"));
        QVERIFY(window.isWindow());
    }

    // The folder is the application's directory plus "/help", cleaned, and it must exist when the
    // tests run.
    void help_folder_is_beside_the_program() {
        QCOMPARE(HelpWindow::help_folder(), QDir::cleanPath(QCoreApplication::applicationDirPath() + "/help"));
        QVERIFY(QFileInfo(HelpWindow::help_folder()).isDir());
    }

    // Each row pairs a context number with the title of the page it must show and a piece of text
    // that page must contain.
    void context_opens_its_topic_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("1 File Open") << 1 << "Open... (File menu)" << "File > Open...";
        QTest::newRow("2 File New") << 2 << "New (File menu)" << "new, empty document";
        QTest::newRow("3 File Save") << 3 << "Save (File menu)" << "Encryption Save";
        QTest::newRow("4 File Save As") << 4 << "Save As... (File menu)" << "File > Save As...";
        QTest::newRow("5 Encryption Save") << 5 << "Encryption Save (File menu)" << "plain text";
        QTest::newRow("6 Encryption Save As") << 6 << "Encryption Save As... (File menu)"
                                              << "File > Encryption Save As...";
        QTest::newRow("7 Print, Printer Setup") << 7 << "Print and Printer Setup... (File menu)"
                                                << "Printer Setup...";
        QTest::newRow("8 Exit") << 8 << "Exit (File menu)" << "Alt+X";
        QTest::newRow("9 Undo") << 9 << "Undo (Edit menu)" << "Ctrl+E";
        QTest::newRow("10 Cut") << 10 << "Cut (Edit menu)" << "Ctrl+X";
        QTest::newRow("11 Copy") << 11 << "Copy (Edit menu)" << "Ctrl+C";
        QTest::newRow("12 Select All") << 12 << "Select All (Edit menu)" << "Ctrl+S";
        QTest::newRow("13 Paste") << 13 << "Paste (Edit menu)" << "Ctrl+P";
        QTest::newRow("14 Font and boxes") << 14 << "Font... (Edit menu) and the font boxes" << "font-size box";
        QTest::newRow("15 toolbar") << 15 << "The toolbar" << "Align Right";
        QTest::newRow("16 File menu") << 16 << "The File menu" << "Encryption Save As...";
        QTest::newRow("17 Edit menu") << 17 << "The Edit menu" << "Ctrl+F";
        QTest::newRow("18 About") << 18 << "About (Help menu)" << "version 2.0";
        QTest::newRow("19 status bar") << 19 << "The status bar" << "progress bar";
        QTest::newRow("20 Tools Decrypt") << 20 << "Decrypt (Tools menu)" << "decryption information";
        QTest::newRow("22 Maximum Encrypt") << 22 << "Maximum Encrypt 4.7 million patterns (Tools menu)"
                                            << "as a file only";
        QTest::newRow("23 Tools Analyze") << 23 << "Analyze (Tools menu)" << "4 %";
        QTest::newRow("25 Erase") << 25 << "Erase (Tools menu)" << "zeros";
        QTest::newRow("27 erase number box") << 27 << "The erase number box"
                                             << "Enter 1 through 9 or U for unlimted trys";
        QTest::newRow("28 Screen E-mail encrypt") << 28
                                                  << "E-mail encrypt and Compact E-mail encrypt (Screen Tools menu)"
                                                  << "Compact E-mail encrypt";
        QTest::newRow("29 Screen Decrypt") << 29 << "Decrypt (Screen Tools menu)" << "Screen Tools > Decrypt";
        QTest::newRow("31 Help Contents") << 31 << "Contents (Help menu)" << "Help > Contents";
        QTest::newRow("32 How to Use Help") << 32 << "How to use Help" << "Forward";
        QTest::newRow("33 Screen Analyze") << 33 << "Analyze (Screen Tools menu)" << "Screen Tools > Analyze";
        QTest::newRow("34 Tips") << 34 << "Tips (Help menu)" << "Next Tip";
        QTest::newRow("35 password box") << 35 << "The password box" << "7 to 40 characters";
        QTest::newRow("36 Hide Password") << 36 << "The Hide Password check box" << "Hide Password";
        QTest::newRow("37 Screen Tools menu") << 37 << "The Screen Tools menu" << "Right-click";
        QTest::newRow("38 Tools menu") << 38 << "The Tools menu" << "Erase";
        QTest::newRow("39 E-mail Encrypt") << 39 << "E-mail Encrypt 400,000 patterns (Tools menu)"
                                           << "<<<KX-TRUX 2.0 do not alter>>>";
        QTest::newRow("40 Help menu") << 40 << "The Help menu" << "How to Use Help";
    }
    // Showing a context must also make the window visible and close the search panel.
    void context_opens_its_topic() {
        QFETCH(int, context);
        QFETCH(QString, title);
        QFETCH(QString, mentions);
        HelpWindow window;
        window.show_context(context);
        QVERIFY(window.isVisible());
        QVERIFY(!window.search_panel_shown());
        QCOMPARE(shown_title(window), title);
        QVERIFY2(browser_of(window)->toPlainText().contains(mentions), qPrintable(mentions));
    }

    // Every known context must open a page of its own, never the contents page and never a page
    // already used by another context.
    void every_context_has_a_page_of_its_own() {
        HelpWindow window;
        QSet<QString> pages;
        for (int context : all_contexts) {
            window.show_context(context);
            const QString page = shown_file(window);
            QVERIFY2(!page.isEmpty(), qPrintable(QString::number(context)));
            QVERIFY2(page != HelpWindow::contents_page(), qPrintable(QString::number(context)));
            QVERIFY2(!pages.contains(page), qPrintable(page));
            pages.insert(page);
        }
    }

    // The unknown numbers are the gaps 21, 24, 26 and 30, zero, 41 just past the last context, a
    // negative number and a large one.
    void unknown_context_opens_the_contents_data() {
        QTest::addColumn<int>("context");
        for (int context : {0, 21, 24, 26, 30, 41, -1, 1000}) QTest::addRow("%d", context) << context;
    }
    // Context 1 is shown first so that the test proves a switch to the contents page, not merely
    // an untouched start page.
    void unknown_context_opens_the_contents() {
        QFETCH(int, context);
        HelpWindow window;
        window.show_context(1);
        window.show_context(context);
        QCOMPARE(shown_file(window), HelpWindow::contents_page());
        QCOMPARE(shown_title(window), QStringLiteral("Contents"));
    }

    void how_to_use_and_contents_open_their_pages() {
        HelpWindow window;
        window.show_how_to_use();
        QCOMPARE(shown_title(window), QStringLiteral("How to use Help"));
        window.show_contents();
        QCOMPARE(shown_title(window), QStringLiteral("Contents"));
    }

    // Text typed before the search panel was left must be gone when it opens again, with every
    // keyword of a list longer than 40 items shown.
    void search_opens_with_an_empty_field() {
        HelpWindow window;
        window.show_search();
        QVERIFY(window.search_panel_shown());
        QTest::keyClicks(search_field_of(window), QStringLiteral("erase"));
        window.show_context(3);
        QVERIFY(!window.search_panel_shown());

        window.show_search();
        QVERIFY(window.search_panel_shown());
        QVERIFY(search_field_of(window)->text().isEmpty());
        QListWidget* list = keyword_list_of(window);
        QVERIFY(list->count() > 40);
        for (int row = 0; row < list->count(); ++row) QVERIFY(!list->item(row)->isHidden());
    }

    // least_shown is a lower bound; the row with zero demands that nothing at all is shown.
    void typing_narrows_the_keywords_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("least_shown");
        QTest::newRow("decrypt") << "decrypt" << 3;
        QTest::newRow("capitals") << "ERASE" << 3;
        QTest::newRow("ctrl") << "Ctrl+" << 6;
        QTest::newRow("nothing matches") << "zzqx" << 0;
    }
    // The filter must be a case-insensitive substring match: an item is shown exactly when it
    // contains the typed text, and the current item is a shown match, or null when there is none.
    void typing_narrows_the_keywords() {
        QFETCH(QString, typed);
        QFETCH(int, least_shown);
        HelpWindow window;
        window.show_search();
        QTest::keyClicks(search_field_of(window), typed);
        QListWidget* list = keyword_list_of(window);
        int shown = 0;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            const bool matches = item->text().contains(typed, Qt::CaseInsensitive);
            QCOMPARE(!item->isHidden(), matches);
            if (matches) ++shown;
        }
        QVERIFY(shown >= least_shown);
        if (least_shown == 0) QCOMPARE(shown, 0);
        QListWidgetItem* current = list->currentItem();
        if (shown == 0) {
            QVERIFY(current == nullptr);
        } else {
            QVERIFY(current != nullptr);
            QVERIFY(current->text().contains(typed, Qt::CaseInsensitive));
        }
    }

    void picking_a_keyword_opens_its_topic_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::newRow("hide password") << "Hide Pass" << "The Hide Password check box";
        QTest::newRow("printer setup") << "Printer Setup" << "Print and Printer Setup... (File menu)";
        QTest::newRow("gnupg") << "GnuPG" << "What the encryption protects";
        QTest::newRow("compact") << "Compact" << "E-mail encrypt and Compact E-mail encrypt (Screen Tools menu)";
    }
    // Return in the search field opens the current keyword's topic and closes the search panel.
    void picking_a_keyword_opens_its_topic() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        HelpWindow window;
        window.show_search();
        QTest::keyClicks(search_field_of(window), typed);
        QTest::keyClick(search_field_of(window), Qt::Key_Return);
        QVERIFY(!window.search_panel_shown());
        QCOMPARE(shown_title(window), title);
    }

    // With "ctrl+" typed, the shown keywords start with Ctrl+C then Ctrl+E; Down moves to Ctrl+E,
    // Down again moves on, and Up comes back to Ctrl+E, whose topic is Undo.
    void arrow_keys_in_the_field_move_through_the_shown_keywords() {
        HelpWindow window;
        window.show_search();
        QTest::keyClicks(search_field_of(window), QStringLiteral("ctrl+"));
        QListWidget* list = keyword_list_of(window);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Ctrl+C"));
        QTest::keyClick(search_field_of(window), Qt::Key_Down);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Ctrl+E"));
        QTest::keyClick(search_field_of(window), Qt::Key_Down);
        QTest::keyClick(search_field_of(window), Qt::Key_Up);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Ctrl+E"));
        QTest::keyClick(search_field_of(window), Qt::Key_Return);
        QCOMPARE(shown_title(window), QStringLiteral("Undo (Edit menu)"));
    }

    // itemActivated is emitted directly, standing for a double click or Enter in the list; the
    // keyword must open its page at the "wrong" anchor.
    void a_double_clicked_keyword_opens_its_topic() {
        HelpWindow window;
        window.show_search();
        QListWidget* list = keyword_list_of(window);
        const auto found = list->findItems(QStringLiteral("Wrong phrase"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        emit list->itemActivated(found.first());
        QCOMPARE(shown_title(window), QStringLiteral("Decrypt (Tools menu)"));
        QCOMPARE(browser_of(window)->source().fragment(), QStringLiteral("wrong"));
    }

    // Each keyword keeps its target URL as text under Qt::UserRole; the path of each target is
    // collected so every context's page can be looked up.
    void every_topic_has_a_keyword() {
        HelpWindow window;
        window.show_search();
        QSet<QString> targets;
        for (int row = 0; row < keyword_list_of(window)->count(); ++row) {
            const QUrl target(keyword_list_of(window)->item(row)->data(Qt::UserRole).toString());
            targets.insert(target.path());
        }
        for (int context : all_contexts) {
            const QString page = HelpWindow::page_for_context(context);
            QVERIFY2(targets.contains(page), qPrintable(page));
        }
    }

    // Two contexts make a history with back enabled and forward disabled; back and then forward
    // return to each page in turn.
    void back_and_forward_follow_the_history() {
        HelpWindow window;
        QPushButton* back = button(window, QStringLiteral("&Back"));
        QPushButton* forward = button(window, QStringLiteral("&Forward"));
        QVERIFY(back != nullptr && forward != nullptr);
        QVERIFY(!back->isEnabled());
        window.show_context(20);
        window.show_context(35);
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
        back->click();
        QCOMPARE(shown_title(window), QStringLiteral("Decrypt (Tools menu)"));
        QVERIFY(forward->isEnabled());
        forward->click();
        QCOMPARE(shown_title(window), QStringLiteral("The password box"));

        // Opening the search panel adds a step to the history, and back from it closes the panel
        // and shows the page that was open before.
        window.show_search();
        QVERIFY(back->isEnabled());
        back->click();
        QVERIFY(!window.search_panel_shown());
        QCOMPARE(shown_title(window), QStringLiteral("The password box"));
    }

    // Index must leave the shown topic and open the keyword page.
    void index_button_opens_the_keyword_page() {
        HelpWindow window;
        window.show_context(1);
        QPushButton* index = button(window, QStringLiteral("&Index"));
        QVERIFY(index != nullptr);
        index->click();
        QCOMPARE(shown_file(window), HelpWindow::keyword_page());
    }

    void a_link_opens_its_page() {
        HelpWindow window;
        window.show_contents();
        // find selects the matching text in the browser, so the cursor's character format carries
        // that link's href.
        QVERIFY(browser_of(window)->find(QStringLiteral("Maximum Encrypt 4.7 million patterns")));
        // The found text is a link of the contents; following it opens its topic.
        const QString href = browser_of(window)->textCursor().charFormat().anchorHref();
        QCOMPARE(href, QStringLiteral("tools-maximum-encrypt.html"));
        // The relative href is resolved against the shown page's URL, as a click on the link would
        // be.
        browser_of(window)->setSource(browser_of(window)->source().resolved(QUrl(href)));
        QCOMPARE(shown_title(window), QStringLiteral("Maximum Encrypt 4.7 million patterns (Tools menu)"));
    }

    // There must be more page files than the 36 context numbers, and each file becomes a data row
    // named after itself.
    void every_link_resolves_data() {
        QTest::addColumn<QString>("page");
        const QStringList pages = page_files();
        QVERIFY(pages.size() > all_contexts.size());
        for (const QString& page : pages) QTest::newRow(qPrintable(page)) << page;
    }
    // Each page needs a title, and each link must be relative with no scheme and no leading '/'; a
    // link with only a fragment points at its own page, whose anchors must then contain that
    // fragment.
    void every_link_resolves() {
        QFETCH(QString, page);
        const auto document = load_page(page);
        QVERIFY(document != nullptr);
        QVERIFY(!document->metaInformation(QTextDocument::DocumentTitle).isEmpty());
        for (const QString& href : links_of(*document)) {
            const QUrl link(href);
            QVERIFY2(link.scheme().isEmpty() && !link.path().startsWith('/'), qPrintable(href));
            const QString target = link.path().isEmpty() ? page : link.path();
            QVERIFY2(QFileInfo(QDir(HelpWindow::help_folder()).filePath(target)).isFile(), qPrintable(href));
            if (link.hasFragment()) {
                const auto target_document = load_page(target);
                QVERIFY(target_document != nullptr);
                QVERIFY2(anchor_names_of(*target_document).contains(link.fragment()), qPrintable(href));
            }
        }
    }

    // A breadth-first walk from the contents page follows each link's path once; fragment-only
    // links have an empty path and are skipped, and each help file must be reached in the end.
    void every_page_is_reachable_from_the_contents() {
        QSet<QString> reached{HelpWindow::contents_page()};
        QStringList waiting{HelpWindow::contents_page()};
        while (!waiting.isEmpty()) {
            const QString page = waiting.takeFirst();
            const auto document = load_page(page);
            QVERIFY2(document != nullptr, qPrintable(page));
            for (const QString& href : links_of(*document)) {
                const QString target = QUrl(href).path();
                if (target.isEmpty() || reached.contains(target)) continue;
                reached.insert(target);
                waiting.append(target);
            }
        }
        for (const QString& page : page_files()) QVERIFY2(reached.contains(page), qPrintable(page));
    }

    // No two help pages may share a title, since titles are what the tests and the browser use to
    // tell topics apart.
    void titles_are_distinct() {
        QSet<QString> titles;
        for (const QString& page : page_files()) {
            const QString title = load_page(page)->metaInformation(QTextDocument::DocumentTitle);
            QVERIFY2(!titles.contains(title), qPrintable(title));
            titles.insert(title);
        }
    }

    // The protection page must keep its title and mention each of the four listed phrases word for
    // word.
    void protection_page_says_what_is_not_protected() {
        const auto document = load_page(QStringLiteral("protection.html"));
        QVERIFY(document != nullptr);
        QCOMPARE(document->metaInformation(QTextDocument::DocumentTitle),
                 QStringLiteral("What the encryption protects"));
        const QString text = document->toPlainText();
        for (const char* needed : {"password block", "reads the phrase back", "GnuPG", "from a copy"})
            QVERIFY2(text.contains(QLatin1String(needed)), needed);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_test.moc"
