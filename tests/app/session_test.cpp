// How the desktop program ends when its session ends or it is killed: the
// signals SIGTERM, SIGINT and SIGHUP go through its normal way out, a
// running command unwinds and takes its scratch files with it, and the
// scratch text of a run that was killed outright goes at the next start.
#include "app/main_window.h"
#include "app/program.h"
#include "tools/qt_tool_dialogs.h"
#include "app/termination_signals.h"
#include "tools/tool_flow_state.h"

#include "engine/job_view.h"
#include "platform/qt/document_dialogs.h"
#include "support/temp_folder.h"
#include "support/window_widgets.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using kx::test::editor_of;

namespace {

class QuietDocumentDialogs : public DocumentDialogs {
public:
    std::optional<QString> open_file_name() override { return std::nullopt; }
    std::optional<QString> save_file_name(const QString&) override { return std::nullopt; }
    Answer confirm(const QString& text) override {
        asked << text;
        return Answer::cancel;
    }
    void error(const QString& text) override { asked << text; }
    QStringList asked;
};

// Forwards a job's progress to the job dialog and, at one step, sends the
// process `signal_number` and lets the event loop hear of it, as happens
// when the session ends while the job runs.
class SignallingView : public kx::JobView {
public:
    SignallingView(kx::JobView& dialog, std::uint64_t step, int signal_number)
        : dialog_(dialog), step_(step), signal_(signal_number) {}
    void show_file_size(std::uint64_t size) override { dialog_.show_file_size(size); }
    void show_output_name(const std::string& name) override { dialog_.show_output_name(name); }
    void show_progress(const kx::ProgressStep& step) override {
        if (step.count == step_) {
            ::raise(signal_);
            QCoreApplication::processEvents();
        }
        dialog_.show_progress(step);
    }
    void show_close_button() override { dialog_.show_close_button(); }
    void show_access_denied() override { dialog_.show_access_denied(); }
    void show_message(kx::BoxKind kind, const std::string& text) override { dialog_.show_message(kind, text); }

private:
    kx::JobView& dialog_;
    std::uint64_t step_;
    int signal_;
};

// The real Tools dialogs, with the password answered and a signal sent
// during the job.
class SignallingToolDialogs : public QtToolDialogs {
public:
    SignallingToolDialogs(QWidget* parent, int signal_number) : QtToolDialogs(parent), signal_(signal_number) {}
    void ask_password(ToolFlowState& state, const QString&, const QString&, bool) override {
        state.go_ahead = 'Y';
        state.typed_password = QStringLiteral("a quiet harbour at dawn");
        state.typed_erase_number = QStringLiteral("3");
    }
    bool run_job(const JobDialogTexts& texts, const std::function<void(kx::JobView&)>& job,
                 const std::function<void(kx::JobView&)>& prepare) override {
        job_finished = QtToolDialogs::run_job(
            texts,
            [&](kx::JobView& dialog) {
                SignallingView view(dialog, 100, signal_);
                job(view);
            },
            prepare);
        return *job_finished;
    }
    std::optional<bool> job_finished;

private:
    int signal_;
};

QStringList entries_of(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The id of a process that has ended.
pid_t ended_pid() {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

}  // namespace

class SessionTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<kx::test::TempFolder> folder;
    QString runtime;
    std::unique_ptr<Program> program;
    TLogoAppForm* window = nullptr;
    QuietDocumentDialogs* documents = nullptr;

private slots:
    void init() {
        folder = std::make_unique<kx::test::TempFolder>();
        runtime = QString::fromStdString(folder->file("runtime"));
        QVERIFY(::mkdir(runtime.toLocal8Bit().constData(), 0700) == 0);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder->file("data")));
        program = std::make_unique<Program>();
        window = &program->window();
        window->set_greeting(false);
        auto quiet = std::make_unique<QuietDocumentDialogs>();
        documents = quiet.get();
        program->set_document_dialogs(std::move(quiet));
    }

    void cleanup() {
        editor_of(*window)->document()->setModified(false);
        program.reset();
        qunsetenv("XDG_RUNTIME_DIR");
        folder.reset();
    }

    void each_signal_reaches_the_event_loop() {
        for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
            TerminationSignals termination;
            QSignalSpy received(&termination, &TerminationSignals::received);
            ::raise(signal_number);
            QTRY_COMPARE(received.count(), 1);
            QCOMPARE(received.at(0).at(0).toInt(), signal_number);
        }
    }

    void the_end_of_a_session_asks_nothing_and_ends_every_loop() {
        window->show();
        editor_of(*window)->setFocus();
        QTest::keyClicks(editor_of(*window), QStringLiteral("unsaved words"));
        QVERIFY(editor_of(*window)->document()->isModified());
        bool question_returned = false;
        QTimer::singleShot(0, window, [&] {
            // A question that will not close by itself is open when the session ends.
            QMessageBox question(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("Go on?"),
                                 QMessageBox::Yes | QMessageBox::No, window);
            QTimer::singleShot(0, window, &TLogoAppForm::end_session);
            question.exec();
            question_returned = true;
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(question_returned);
        QVERIFY(!window->isVisible());
        QCOMPARE(documents->asked, QStringList());
    }

    void a_screen_command_ended_by_a_signal_takes_its_scratch_files_with_it() {
        auto tools = std::make_unique<SignallingToolDialogs>(window, SIGTERM);
        SignallingToolDialogs* dialogs = tools.get();
        program->set_tool_dialogs(std::move(tools));
        const QString letter = QStringLiteral("Dear Ann, the key is under the mat. ").repeated(100);
        editor_of(*window)->setPlainText(letter);

        TerminationSignals termination;
        connect(&termination, &TerminationSignals::received, window, &TLogoAppForm::end_session);
        QTimer::singleShot(0, window, &TLogoAppForm::Emailencrypt1Click);
        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(dialogs->job_finished.has_value());
        QVERIFY(!*dialogs->job_finished);  // the job stopped at the signal
        QCOMPARE(editor_of(*window)->toPlainText(), letter);
        QCOMPARE(entries_of(runtime), QStringList());
    }

    void the_program_clears_stale_scratch_text_at_start_and_ends_on_sigterm() {
        const QString stale = runtime + QStringLiteral("/kx-trux-%1-abcdef").arg(ended_pid());
        QVERIFY(QDir().mkdir(stale));
        QFile scratch(stale + QStringLiteral("/SCREEN"));
        QVERIFY(scratch.open(QIODevice::WriteOnly));
        scratch.write("the plaintext of a run that was killed");
        scratch.close();

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(KX_APP_PATH), {});
        QVERIFY(program.waitForStarted());
        // The folder goes before the program's window: once it is gone, the
        // program hears SIGTERM through its event loop.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(stale), 60000);
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(entries_of(runtime), QStringList());
    }
};

QTEST_MAIN(SessionTest)
#include "session_test.moc"
