// The Tools dialogs headless: what they show and how they report.
#include "tools/file_chooser.h"
#include "tools/info_dialog.h"
#include "tools/job_dialog.h"
#include "tools/password_dialog.h"
#include "tools/tool_flow_state.h"

#include "autoerase/message_texts.h"
#include "platform/error_report.h"
#include "platform/io_error.h"
#include "support/temp_folder.h"

#include <QApplication>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

// A dialog's control, found by its designer name.
template <class Control>
Control* control(const QWidget& dialog, const char* name) {
    // findChild searches all descendants; a missing name aborts the test with qFatal, so callers
    // never get null.
    auto* found = dialog.findChild<Control*>(QLatin1String(name));
    if (!found) qFatal("%s has no control %s", dialog.metaObject()->className(), name);
    return found;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    // Paint events are counted as they arrive and passed on unchanged, so counting does not alter
    // what the widget draws.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

class ToolDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Typing 41 characters leaves 40 in the password, and typing "34" leaves "3", so the erase
    // number field keeps one character.
    void password_box_takes_at_most_40_characters() {
        ToolFlowState state;
        TPassDLG dialog(state);
        QTest::keyClicks(control<QLineEdit>(dialog, "Password"), QString(41, QLatin1Char('x')));
        QCOMPARE(dialog.typed_password().size(), 40);
        QTest::keyClicks(control<QLineEdit>(dialog, "EraseNumber"), QStringLiteral("34"));
        QCOMPARE(dialog.typed_erase_number(), QStringLiteral("3"));
    }

    // With hide_toggle 'Y' the dialog opens with the password in plain text; each click on
    // CheckBox1 switches between masked and plain echo.
    void hide_password_toggles_and_comes_back() {
        ToolFlowState state;
        state.hide_toggle = 'Y';
        TPassDLG dialog(state);
        auto* password = control<QLineEdit>(dialog, "Password");
        auto* hide = control<QCheckBox>(dialog, "CheckBox1");
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(hide, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QVERIFY(hide->isChecked());
        QTest::mouseClick(hide, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QVERIFY(!hide->isChecked());
    }

    // All three dialogs share one state, so each check sees what the previous button wrote: OK
    // turns 'N' into 'Y', then Cancel turns it back to 'N'.
    void password_buttons_set_the_go_ahead() {
        ToolFlowState state;
        state.go_ahead = 'N';
        TPassDLG ok(state);
        control<QPushButton>(ok, "OKBtn")->click();
        QCOMPARE(state.go_ahead, 'Y');
        TPassDLG cancel(state);
        control<QPushButton>(cancel, "CancelBtn")->click();
        QCOMPARE(state.go_ahead, 'N');
        TPassDLG decrypting(state);
        // hide_erase_number is called before show, and the checks after show need the erase number
        // field and both labels to stay hidden once the dialog is shown.
        decrypting.hide_erase_number();
        decrypting.set_file_name(QStringLiteral("letter.out"));
        decrypting.show();
        QVERIFY(!control<QLineEdit>(decrypting, "EraseNumber")->isVisible());
        QVERIFY(!control<QLabel>(decrypting, "Label3")->isVisible());
        QVERIFY(!control<QLabel>(decrypting, "Label4")->isVisible());
        QVERIFY(control<QLineEdit>(decrypting, "Password")->isVisible());
        QCOMPARE(control<QLabel>(decrypting, "Label2")->text(),
                 QStringLiteral("Password 7min to 38 max case sensitve"));
        QCOMPARE(control<QLineEdit>(decrypting, "FileName")->text(), QStringLiteral("letter.out"));
    }

    // Works in a fresh temp folder holding a subfolder, a.txt and b.rtf, and sets the saved
    // current folder back at the end.
    void chooser_lists_the_folder_and_reports_its_button() {
        kx::test::TempFolder folder;
        QString saved = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(folder.path()));
        QDir().mkdir(QStringLiteral("sub"));
        QFile(QStringLiteral("a.txt")).open(QIODevice::WriteOnly);
        QFile(QStringLiteral("b.rtf")).open(QIODevice::WriteOnly);

        ToolFlowState state;
        TEMAD chooser(state);
        chooser.show();
        auto* files = control<QListWidget>(chooser, "FileListBox1");
        QCOMPARE(chooser.name_text(), QStringLiteral("*.txt"));
        // Only a.txt matches the default *.txt mask; b.rtf and the subfolder are not counted as
        // files.
        QCOMPARE(files->count(), 1);
        QCOMPARE(control<QPushButton>(chooser, "Button1")->text(), QStringLiteral("&Encrypt it"));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        QCOMPARE(chooser.name_text(), QStringLiteral("a.txt"));
        QVERIFY(chooser.isVisible());  // one click only picks
        // Changing folder moves the process's current folder into sub and puts the mask back into
        // the name box.
        chooser.change_folder(QStringLiteral("sub"));
        QCOMPARE(QDir::currentPath(), QDir(QString::fromStdString(folder.path())).absoluteFilePath(QStringLiteral("sub")));
        QCOMPARE(chooser.name_text(), QStringLiteral("*.txt"));
        control<QPushButton>(chooser, "Button1")->click();
        QCOMPARE(state.chooser_ok, 'Y');
        TEMAD again(state);
        control<QPushButton>(again, "Button2")->click();
        QCOMPARE(state.chooser_ok, 'N');
        // The listed roots must begin with "/".
        QVERIFY(TEMAD::drive_roots().startsWith(QStringLiteral("/")));
        QDir::setCurrent(saved);
    }

    // The job must run exactly once even though do_it is called after show. The fields then hold
    // the last values shown: progress 50 of 100 gives 50 in Edit1, Label5 and the progress bar.
    void job_dialog_runs_its_job_once_and_shows_close() {
        TVornD dialog;
        int runs = 0;
        dialog.set_job([&](kx::JobView& view) {
            ++runs;
            view.show_output_name("letter.kx");
            view.show_file_size(100);
            for (std::uint64_t i = 1; i <= 50; ++i) view.show_progress({i, 100});
            view.show_close_button();
        });
        dialog.show();
        // Nothing calls the job directly before this point; QTRY_VERIFY keeps processing events
        // until the close button appears, which is how the test waits for the job.
        QTRY_VERIFY(control<QPushButton>(dialog, "Button2")->isVisible());
        dialog.do_it();
        QCOMPARE(runs, 1);
        QCOMPARE(control<QLineEdit>(dialog, "Edit3")->text(), QStringLiteral("letter.kx"));
        QCOMPARE(control<QLineEdit>(dialog, "Edit2")->text(), QStringLiteral("100"));
        QCOMPARE(control<QLineEdit>(dialog, "Edit1")->text(), QStringLiteral("50"));
        QCOMPARE(control<QLabel>(dialog, "Label5")->text(), QStringLiteral("50"));
        QCOMPARE(control<QProgressBar>(dialog, "ProgressBar1")->value(), 50);
        QVERIFY(!control<QLabel>(dialog, "Panel1")->isVisible());
    }

    // The job never calls show_close_button, so Button2 must stay hidden while Panel1 shows the
    // denial.
    void job_dialog_shows_access_denied() {
        TVornD dialog;
        dialog.set_job([](kx::JobView& view) { view.show_access_denied(); });
        dialog.show();
        auto* denied = control<QLabel>(dialog, "Panel1");
        QTRY_VERIFY(denied->isVisible());
        QCOMPARE(denied->text(), QStringLiteral("ACCESS DENIED!!!!"));
        QVERIFY(!control<QPushButton>(dialog, "Button2")->isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("E-mail Encypt Infomation 400,000 patterns"));
    }

    // Button1 leaves go_ahead at 'Y'; Button2 sets it to 'N'.
    void information_dialog_shows_the_memo_and_its_cancel_stops() {
        ToolFlowState state;
        state.go_ahead = 'Y';
        TDecInfo dialog(state);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Decryption informantion"));
        dialog.show_info_text("This encrypted message has been set for UNLIMITED guesses from the sender.");
        QCOMPARE(control<QPlainTextEdit>(dialog, "Memo1")->toPlainText(),
                 QStringLiteral("This encrypted message has been set for UNLIMITED guesses from the sender."));
        control<QPushButton>(dialog, "Button1")->click();
        QCOMPARE(state.go_ahead, 'Y');
        control<QPushButton>(dialog, "Button2")->click();
        QCOMPARE(state.go_ahead, 'N');
    }

    // chooser_ok starts at 'N', so a 'Y' afterwards can only come from the double click acting as
    // the action button.
    void chooser_double_click_picks_the_file_and_presses_the_action_button() {
        kx::test::TempFolder folder;
        QString saved = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(folder.path()));
        QFile(QStringLiteral("a.txt")).open(QIODevice::WriteOnly);
        QFile(QStringLiteral("b.txt")).open(QIODevice::WriteOnly);

        ToolFlowState state;
        state.chooser_ok = 'N';
        TEMAD chooser(state);
        chooser.show();
        auto* files = control<QListWidget>(chooser, "FileListBox1");
        QCOMPARE(files->count(), 2);
        // A double click as the window system delivers it: a click, then the double click.
        const QPoint on_b = files->visualItemRect(files->item(1)).center();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, on_b);
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, on_b);
        // The double click both picks b.txt and accepts the dialog, which leaves the screen.
        QCOMPARE(chooser.name_text(), QStringLiteral("b.txt"));
        QCOMPARE(state.chooser_ok, 'Y');
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QVERIFY(!chooser.isVisible());
        QDir::setCurrent(saved);
    }

    // The job holds the user-interface thread; its dialog must be on the
    // screen and painted before the job starts, and go on painting while each
    // of the job's message boxes stands over it, the box centred over it.
    void job_dialog_is_painted_before_its_job_and_under_its_boxes() {
        TVornD dialog;
        // Installed before show so that the first paint is already counted.
        PaintCounter painted(dialog);
        bool shown_at_start = false;
        dialog.set_job([&](kx::JobView& view) {
            // Read inside the job: the window must be exposed and painted at least once before the
            // job's first step.
            shown_at_start = dialog.windowHandle()->isExposed() && painted.paints > 0;
            view.show_file_size(100);
            for (std::uint64_t i = 1; i <= 25; ++i) view.show_progress({i, 100});
            view.show_message(kx::BoxKind::information, "The number of Decrpyted characters in this file is :25");
            view.show_message(kx::BoxKind::warning, "there are 7 letter(s) with the same encrypted pattern.");
            view.show_close_button();
        });

        struct BoxSeen {
            QString text;
            bool dialog_exposed = false;
            bool dialog_painted_under_it = false;
            QPoint offset_from_centre;
        };
        QList<BoxSeen> boxes;
        QMessageBox* current = nullptr;
        int paints_when_box_opened = 0;
        QTimer answer;
        // The timer fires only while some event loop runs; while the job holds the thread, that is
        // each message box's own modal loop, so every box passes through here.
        connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Each box takes at least two ticks: the first records it and asks the dialog for a
            // repaint; later ticks wait until the paint count rises past the recorded value, then
            // record and accept the box.
            if (box != current) {
                // A box has just opened: ask the dialog behind it for a paint.
                current = box;
                paints_when_box_opened = painted.paints;
                dialog.update();
                return;
            }
            if (painted.paints == paints_when_box_opened) return;  // not yet; a blocked dialog never gets here
            BoxSeen seen;
            seen.text = box->text();
            seen.dialog_exposed = dialog.isVisible() && dialog.windowHandle()->isExposed();
            seen.dialog_painted_under_it = true;
            // Inside their frames: the box and the dialog have the same decorations.
            seen.offset_from_centre = box->geometry().center() - dialog.geometry().center();
            boxes << seen;
            box->accept();
        });
        answer.start(10);
        dialog.show();
        // If the dialog never repaints under a box, that box is never accepted and the job never
        // ends, so this wait times out.
        QTRY_VERIFY(control<QPushButton>(dialog, "Button2")->isVisible());

        QVERIFY(shown_at_start);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).text, QStringLiteral("The number of Decrpyted characters in this file is :25"));
        for (const BoxSeen& seen : boxes) {
            QVERIFY(seen.dialog_exposed);
            QVERIFY(seen.dialog_painted_under_it);
            // A Manhattan tolerance of 2 pixels allows for rounding when centring: an offset of
            // (1,1) passes, (2,1) fails.
            QVERIFY2(seen.offset_from_centre.manhattanLength() <= 2,
                     qPrintable(QStringLiteral("box off centre by %1,%2")
                                    .arg(seen.offset_from_centre.x())
                                    .arg(seen.offset_from_centre.y())));
        }
    }

    // Every text that memo_texts lists must fit the 185-pixel-wide memo with no vertical scroll
    // range; processEvents lets the layout settle before the scroll bar is read.
    void information_memo_shows_every_verdict_whole() {
        ToolFlowState state;
        TDecInfo dialog(state);
        auto* memo = control<QPlainTextEdit>(dialog, "Memo1");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.width(), 330);
        QCOMPARE(memo->width(), 185);
        QVERIFY(memo->height() >= 105);
        // The memo's bottom edge must lie inside the dialog, so a taller memo cannot spill past
        // the window.
        QVERIFY(memo->geometry().bottom() < dialog.height());
        const QStringList texts = TDecInfo::memo_texts();
        QVERIFY(texts.contains(QString::fromStdString(kx::text::no_guesses_left)));
        for (const QString& text : texts) {
            dialog.show_info_text(text);
            QCoreApplication::processEvents();
            QVERIFY2(memo->verticalScrollBar()->maximum() == 0, qPrintable(text));
            QVERIFY2(!memo->verticalScrollBar()->isVisible(), qPrintable(text));
        }
    }

    // Escape rejects the dialog, and that path must also set go_ahead to 'N', just as Button2
    // does.
    void information_dialog_closed_by_escape_stops_too() {
        ToolFlowState state;
        state.go_ahead = 'Y';
        TDecInfo dialog(state);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(state.go_ahead, 'N');
    }

    void job_dialog_that_fails_reports_the_error_and_offers_close() {
        // A fresh dialog whose job never ran reports finished() as false.
        QVERIFY(!TVornD().finished());  // a job that never ran did not finish

        TVornD dialog;
        dialog.set_job([](kx::JobView& view) {
            view.show_file_size(10);
            // The dialog reports the job's IoError in a message box. The timer reads the box's
            // text and accepts it, and the text must equal the application error text built from
            // the disk_full I/O text.
            throw kx::IoError(kx::io_code::disk_full);
        });
        QString reported;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                reported = box->text();
                box->accept();
            }
        });
        answer.start(10);
        dialog.show();
        QTRY_VERIFY(control<QPushButton>(dialog, "Button2")->isVisible());
        // Close is still offered after the failure, while finished() stays false.
        QVERIFY(!dialog.finished());
        QCOMPARE(reported.toStdString(), kx::application_error_text(kx::io_error_text(kx::io_code::disk_full)));
    }

    // exec runs the dialog's own loop. Closing at count 10 makes that count's show_progress throw
    // JobCancelled, so only counts 1 to 9 reach ++steps.
    void job_dialog_closed_while_its_job_runs_stops_the_job() {
        TVornD dialog;
        int steps = 0;
        bool stopped = false;
        dialog.set_job([&](kx::JobView& view) {
            view.show_file_size(1000);
            try {
                for (std::uint64_t count = 1; count <= 1000; ++count) {
                    // Closed as the end of a session closes every window.
                    if (count == 10) dialog.close();
                    view.show_progress({count, 1000});
                    ++steps;
                }
            } catch (const kx::JobCancelled&) {
                stopped = true;
                // Rethrown so that JobCancelled leaves the job as it would without this catch; the
                // handler only records that it passed.
                throw;
            }
        });
        // Any box the dialog showed would be recorded and closed.
        QStringList boxes;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->accept();
            }
        });
        answer.start(10);
        dialog.exec();
        QVERIFY(stopped);
        QCOMPARE(steps, 9);
        // A cancelled job is not finished, offers no close button and shows no message box.
        QVERIFY(!dialog.finished());
        QVERIFY(!control<QPushButton>(dialog, "Button2")->isVisible());
        QVERIFY(boxes.isEmpty());
    }
};

QTEST_MAIN(ToolDialogsTest)
#include "tool_dialogs_test.moc"
