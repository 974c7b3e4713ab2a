// The program's windows as the desktop shows them: titles that are their
// captions alone, boxes centred over the window they belong to, and the one
// help window, which opens beside the main window and stays usable while a
// modal dialog is up.
#include "app/application_identity.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/program.h"
#include "tools/password_dialog.h"
#include "tools/tool_flow_state.h"

#include "platform/qt/application_error.h"
#include "platform/qt/document_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// What a modal box showed of itself while it was up.
struct ShownBox {
    QString title;
    // The title the box's window hands the platform, which shows it.
    QString shown_title;
    QRect geometry;
};

// Runs `open`, which shows a modal box and waits for its answer; reads the
// box once it is up and closes it.
ShownBox box_opened_by(const std::function<void()>& open) {
    ShownBox shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || !box->windowHandle()) return;
        poll.stop();
        shown = {box->windowTitle(), box->windowHandle()->title(), box->geometry()};
        QTest::keyClick(box, Qt::Key_Escape);
        if (box->isVisible()) box->close();
    });
    poll.start(10);
    open();
    return shown;
}

// Centred, give or take the rounding of odd sizes and of the frames.
bool centred_over(const QRect& box, const QRect& window) {
    const QPoint off = box.center() - window.center();
    return std::abs(off.x()) <= 3 && std::abs(off.y()) <= 3;
}

QString shown_page(const HelpWindow& help) {
    return QFileInfo(help.findChild<QTextBrowser*>(QStringLiteral("browser"))->source().toLocalFile()).fileName();
}

QPushButton* button(const QWidget& window, const QString& text) {
    for (QPushButton* each : window.findChildren<QPushButton*>())
        if (each->text() == text) return each;
    return nullptr;
}

QList<HelpWindow*> help_windows() {
    QList<HelpWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(widget)) found << help;
    return found;
}

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Program> program;
    TLogoAppForm* window = nullptr;

private slots:
    void initTestCase() { set_application_identity(); }

    void init() {
        program = std::make_unique<Program>();
        window = &program->window();
        window->set_greeting(false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() { program.reset(); }

    // Qt adds the application's display name to every title it hands the
    // platform once a program sets one ("Warning — KX-TRUX95NT v2.0"); an
    // unset one follows the application's name. The program sets none.
    void no_display_name_is_added_to_the_titles() {
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("a probe"));
        const QString display_name = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName(name);
        QCOMPARE(display_name, QStringLiteral("a probe"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("kx-trux"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("kx-trux"));
    }

    void main_window_title_is_its_caption() {
        QCOMPARE(window->windowTitle(), QStringLiteral("KX-TRUX version 2.0"));
        QCOMPARE(window->windowHandle()->title(), QStringLiteral("KX-TRUX version 2.0"));
        window->FileNew();
        QCOMPARE(window->windowHandle()->title(), QStringLiteral("KX-TRUX version 2.0 - [Untitled]"));
    }

    void boxes_have_their_captions_and_stand_over_the_window_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::function<void(TLogoAppForm&)>>("open");
        using Open = std::function<void(TLogoAppForm&)>;
        QTest::newRow("error box") << "KX-TRUX95NT v2.0" << Open([](TLogoAppForm& w) {
            kx::show_application_error(&w, QStringLiteral("Failed to Load Stream"));
        });
        QTest::newRow("question") << "Confirm" << Open([](TLogoAppForm& w) {
            QtDocumentDialogs(&w).confirm(QStringLiteral("OK to overwrite /tmp/letter.rtf"));
        });
        QTest::newRow("save as") << "Save as" << Open([](TLogoAppForm& w) { w.FileSaveAs(); });
        QTest::newRow("about") << "About KX-TRUX v2.0" << Open([](TLogoAppForm& w) { w.About1Click(); });
        QTest::newRow("tips") << "KX-TRUX Version 2.0 Helpful Tips" << Open([](TLogoAppForm& w) { w.Tips1Click(); });
        QTest::newRow("font") << "Font" << Open([](TLogoAppForm& w) { w.Font1Click(); });
        QTest::newRow("help panel") << "Help E-mail encryption" << Open([](TLogoAppForm& w) {
            w.findChild<QMenu*>(QStringLiteral("Help"))->findChild<QMenu*>()->actions().constFirst()->trigger();
        });
        QTest::newRow("password") << "E-mail decrypt on Screen" << Open([](TLogoAppForm& w) { w.Decrypt2Click(); });
    }

    void boxes_have_their_captions_and_stand_over_the_window() {
        QFETCH(QString, title);
        QFETCH(std::function<void(TLogoAppForm&)>, open);
        const ShownBox box = box_opened_by([&] { open(*window); });
        QCOMPARE(box.title, title);
        QCOMPARE(box.shown_title, title);
        QVERIFY2(centred_over(box.geometry, window->geometry()), qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                                                                .arg(box.geometry.x())
                                                                                .arg(box.geometry.y())
                                                                                .arg(box.geometry.width())
                                                                                .arg(box.geometry.height())));
    }

    // The help window opens beside the main window, on its right where the
    // screen has room, else on its left; with room on neither side, against
    // the screen's edge on the side with more room, the right one when they
    // are about even; on the main window's screen.
    void help_window_opens_beside_the_main_window_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QString>("place");
        QTest::newRow("room on the right") << "wide" << QRect(40, 60, 543, 376) << "right";
        QTest::newRow("room on the left") << "wide" << QRect(1000, 300, 543, 376) << "left";
        QTest::newRow("more room on the right") << "small" << QRect(1650, 112, 543, 376) << "right edge";
        QTest::newRow("more room on the left") << "small" << QRect(1820, 112, 543, 376) << "left edge";
        QTest::newRow("about as much room on either side") << "small" << QRect(1728, 112, 543, 376) << "right edge";
    }

    void help_window_opens_beside_the_main_window() {
        QFETCH(QString, screen);
        QFETCH(QRect, main);
        QFETCH(QString, place);
        QScreen* shown_on = nullptr;
        for (QScreen* each : QGuiApplication::screens())
            if (each->name() == screen) shown_on = each;
        if (!shown_on) QSKIP("the test runs on the two screens of its platform configuration (see CMakeLists.txt)");
        window->setGeometry(main);
        QTRY_COMPARE(window->screen(), shown_on);

        window->HelpContents();
        QCOMPARE(help_windows().size(), 1);
        const QRect help = help_windows().first()->frameGeometry();
        const QRect owner = window->frameGeometry();
        const QRect area = shown_on->availableGeometry();
        QVERIFY(area.contains(help));
        // Level with the main window, as far as the screen is high enough.
        QCOMPARE(help.top(), std::min(owner.top(), area.bottom() + 1 - help.height()));
        if (place == "right") QVERIFY(help.left() > owner.right());
        if (place == "left") QVERIFY(help.right() < owner.left());
        if (place == "right edge") QCOMPARE(help.right(), area.right());
        if (place == "left edge") QCOMPARE(help.left(), area.left());
    }

    // F1 in a modal dialog opens its topic in the help window that is already
    // open, and the dialog does not block it: its buttons work.
    void f1_in_a_modal_dialog_uses_the_one_help_window_which_stays_usable() {
        window->HelpContents();
        QCOMPARE(help_windows().size(), 1);
        HelpWindow* help = help_windows().first();

        ToolFlowState state;
        TPassDLG dialog(state, window);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
        QWidget* phrase_box = dialog.focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(phrase_box) != nullptr);
        QTest::keyClick(phrase_box, Qt::Key_F1);
        QCOMPARE(help_windows(), QList<HelpWindow*>{help});
        QVERIFY(help->isVisible());
        QCOMPARE(shown_page(*help), HelpWindow::page_for_context(35));

        // A click through the window system, which drops what a modal dialog blocks.
        QPushButton* contents = button(*help, QStringLiteral("&Contents"));
        QVERIFY(contents != nullptr);
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, contents->mapTo(help, contents->rect().center()));
        QCOMPARE(shown_page(*help), HelpWindow::contents_page());
        // The main window stays blocked.
        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        QCOMPARE(shown_page(*help), HelpWindow::contents_page());
    }

    // A help window opened before the dialog stays usable too, also after
    // the dialog is gone and another one comes up.
    void an_open_help_window_stays_usable_under_each_modal_dialog() {
        window->HelpContents();
        HelpWindow* help = help_windows().first();
        for (int round = 0; round < 2; ++round) {
            auto dialog = std::make_unique<QDialog>(window);
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            QTRY_COMPARE(QApplication::activeModalWidget(), dialog.get());
            QPushButton* search = button(*help, QStringLiteral("&Search"));
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, search->mapTo(help, search->rect().center()));
            QVERIFY(help->search_panel_shown());
            QPushButton* back = button(*help, QStringLiteral("&Back"));
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, back->mapTo(help, back->rect().center()));
            QVERIFY(!help->search_panel_shown());
        }
    }

    // The help window does not keep the program running once the main
    // window has closed.
    void closing_the_main_window_ends_the_program_while_help_is_open() {
        window->HelpContents();
        {
            ToolFlowState state;
            TPassDLG dialog(state, window);
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_F1);
        }
        QVERIFY(help_windows().first()->isVisible());
        // The application tells of its last window only from its own loop.
        QSignalSpy last_closed(qApp, &QGuiApplication::lastWindowClosed);
        bool still_running = false;
        QTimer::singleShot(0, window, [this] { window->close(); });
        QTimer::singleShot(5000, qApp, [&still_running] {
            still_running = true;
            QCoreApplication::quit();
        });
        QApplication::exec();
        QVERIFY(!still_running);
        QCOMPARE(last_closed.size(), 1);
    }
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
