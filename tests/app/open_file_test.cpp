// Opening files the desktop way: `kx-trux FILE` as a file manager starts it,
// and a file dropped on the window, both going the way File > Open goes.
#include "app/command_line.h"
#include "app/file_drop.h"
#include "app/app_texts.h"
#include "app/editor_document.h"
#include "app/main_window.h"
#include "app/program.h"

#include "support/scripted_document_dialogs.h"
#include "support/scripted_tool_dialogs.h"
#include "support/temp_folder.h"
#include "support/window_widgets.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>
#include <QtTest>

using Answer = DocumentDialogs::Answer;
using kx::test::editor_of;

namespace {

const QByteArray letter_rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 Dear {\\b Ann},\\par see you soon.\\par}";

// Opening with WriteOnly empties any existing file. The bytes go out untranslated, so a fixture's
// "\r\n" reaches the disk as written.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds the payload a file manager sends for a drag: one file URL per path, in the given order.
// The caller gets a raw pointer, which drop_on takes over.
QMimeData* files_data(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// Outcome of one child process. The status is its exit code, or -1 when it was killed for running
// too long. Both output streams are decoded as UTF-8.
struct ProgramRun {
    int status;
    QString out;
    QString err;
};

// Runs the built program with the test's environment less the variables in `unset`.
ProgramRun run_program(const QString& program, const QStringList& arguments, const QStringList& unset = {}) {
    // Starting from the full system environment and removing only the named variables lets a test
    // hide the display settings. Everything else the test runs with still reaches the child.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset) environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // On a timeout the child is killed and waited for again, so it does not outlive the test.
    // Status -1 and a message in err then mark the timeout.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("no exit within 30 s")};
    }
    // Both streams are read only after the process has ended. With the default separate channels,
    // err holds only what went to standard error.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

// Each test slot runs against a fresh Program built in init, with scripted document dialogs in
// place of real boxes, so errors and questions are recorded instead of shown. A slot ending in
// _data supplies the QTest rows for the slot of the same stem.
class OpenFileTest : public QObject {
    Q_OBJECT

private:
    // A new temporary folder for every test, reset after the program in cleanup.
    std::unique_ptr<kx::test::TempFolder> folder;
    std::unique_ptr<Program> program;
    // Owned by program, so it is valid only between init and cleanup.
    TLogoAppForm* window = nullptr;
    // Non-owning pointer to the dialogs handed to program, kept so a test can script answers and
    // read what was asked or reported.
    kx::test::ScriptedDocumentDialogs* dialogs = nullptr;

    // Maps a bare name to a full path in the temporary folder. The missing-file test passes an
    // empty name to reach the folder itself.
    QString path(const QString& name) const { return QString::fromStdString(folder->file(name.toStdString())); }
    QString caption() const { return window->windowTitle(); }
    QString text() const { return editor_of(*window)->toPlainText(); }

    // The action the last drop settled on, so a test can check that a file drop is reported as a
    // copy.
    Qt::DropAction last_drop_action = Qt::IgnoreAction;

    // Drags `data` over `target` and drops it there; returns whether the
    // drop was taken, after the events the drop queued have run.
    bool drop_on(QWidget* target, QMimeData* data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        // Taking ownership here frees the payload on every return path, since the events only
        // borrow it.
        std::unique_ptr<QMimeData> owned(data);
        // Centre of the target in its own coordinates; a 200 by 100 widget gets (100, 50).
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A widget that refuses the enter event would never see the drop in a real drag, so no
        // drop is sent and the drag counts as refused.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        last_drop_action = drop.dropAction();
        // Running queued events lets work the drop handler posted, such as opening the file,
        // finish before the caller inspects the editor.
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }

private slots:
    // Dialogs are installed and the greeting switched off before any test opens a file. The resize
    // gives the targets a real size for drop_on's centre point.
    void init() {
        folder = std::make_unique<kx::test::TempFolder>();
        program = std::make_unique<Program>();
        window = &program->window();
        window->set_greeting(false);
        auto scripted = std::make_unique<kx::test::ScriptedDocumentDialogs>();
        dialogs = scripted.get();
        program->set_document_dialogs(std::move(scripted));
        window->resize(543, 376);
    }
    void cleanup() {
        // Clearing the modified flag first keeps closing the window from asking about unsaved
        // changes, since no answer is scripted for that.
        editor_of(*window)->document()->setModified(false);
        program.reset();
        folder.reset();
    }

    // Each row holds the argument list as the program receives it (program name first), the
    // absolute file path expected and the error expected. An empty error means the line parsed.
    void command_line_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        // Relative names are expected to resolve against the current directory: "letter.rtf" run
        // from /tmp/w gives /tmp/w/letter.rtf.
        const QString here = QDir::currentPath();
        auto row = [](const char* name, QStringList arguments, QString file, QString error) {
            QTest::newRow(name) << (QStringList{QStringLiteral("kx-trux")} + arguments) << file << error;
        };
        row("no file", {}, QString(), QString());
        row("absolute path", {QStringLiteral("/home/ann/letter.rtf")}, QStringLiteral("/home/ann/letter.rtf"), QString());
        row("relative path", {QStringLiteral("letter.rtf")}, here + QStringLiteral("/letter.rtf"), QString());
        // A file URL is turned into a local path with its escapes decoded, so %20 becomes a space.
        row("file URL", {QStringLiteral("file:///home/ann/my%20letter.kx")}, QStringLiteral("/home/ann/my letter.kx"),
            QString());
        // "--" ends the options, so "-notes" is taken as a relative file name rather than an
        // unknown option.
        row("dash file after --", {QStringLiteral("--"), QStringLiteral("-notes")}, here + QStringLiteral("/-notes"),
            QString());
        row("unknown option", {QStringLiteral("--fast")}, QString(), QStringLiteral("unknown option '--fast'"));
        row("two files", {QStringLiteral("a.rtf"), QStringLiteral("b.rtf")}, QString(),
            QStringLiteral("one FILE at most"));
    }
    void command_line() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, error);
        const kx::CommandLine line = kx::parse_command_line(arguments);
        QCOMPARE(line.error, error);
        // The file is checked only when parsing succeeded; on error only the message matters.
        if (error.isEmpty()) QCOMPARE(line.file, file);
    }

    // Rows for a name that does not exist and a name that is a folder; both must fail the same
    // way.
    void a_missing_file_on_the_command_line_gives_the_error_box_and_an_empty_editor_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("nothing.rtf");
        QTest::newRow("folder") << QStringLiteral("a folder");
    }
    void a_missing_file_on_the_command_line_gives_the_error_box_and_an_empty_editor() {
        QFETCH(QString, name);
        // The folder is created for every row, so the "a folder" row names an existing directory
        // rather than a missing file.
        QDir(path(QString())).mkdir(QStringLiteral("a folder"));
        window->show();
        kx::open_start_file(*window, path(name));
        // QTRY_COMPARE polls until the error appears, which covers an open that is queued rather
        // than run at once.
        QTRY_COMPARE(dialogs->errors, QStringList{QStringLiteral("Cannot open file ") + path(name)});
        QCOMPARE(text(), QString());
        // A failed start file leaves the untitled document, the bare caption and no question about
        // saving.
        QCOMPARE(window->editor_document().name(), app_text::untitled);
        QCOMPARE(caption(), app_text::caption);
        QVERIFY(dialogs->asked.isEmpty());
    }

    void an_rtf_file_on_the_command_line_opens_formatted() {
        write(path(QStringLiteral("letter.rtf")), letter_rtf);
        window->show();
        kx::open_start_file(*window, path(QStringLiteral("letter.rtf")));
        // The name changing to the file's path marks the open as done, so the checks below see the
        // loaded text.
        QTRY_COMPARE(window->editor_document().name(), path(QStringLiteral("letter.rtf")));
        // The RTF is read as rich text: the paragraph break becomes a newline and no control words
        // or braces reach the text.
        QCOMPARE(text(), QStringLiteral("Dear Ann,\nsee you soon."));
        QTextCursor ann = editor_of(*window)->document()->find(QStringLiteral("Ann"));
        QVERIFY(!ann.isNull());
        // Bold is set only inside the braced group, so the word before it must stay plain.
        QVERIFY(ann.charFormat().font().bold());
        QTextCursor dear = editor_of(*window)->document()->find(QStringLiteral("Dear"));
        QVERIFY(!dear.charFormat().font().bold());
        // The caption adds " - " and the file's base name, not its full path.
        QCOMPARE(caption(), app_text::caption + QStringLiteral(" - letter.rtf"));
        QVERIFY(!editor_of(*window)->document()->isModified());
        QVERIFY(dialogs->errors.isEmpty());
    }

    // A message double-clicked in a file manager: it opens as its characters
    // and Screen Tools > Decrypt reads it there.
    void an_email_message_from_the_command_line_decrypts_on_screen() {
        // Tool dialogs are replaced for this test only, so the decrypt password prompt takes the
        // scripted answer.
        auto scripted = std::make_unique<kx::test::ScriptedToolDialogs>();
        kx::test::ScriptedToolDialogs* tools = scripted.get();
        program->set_tool_dialogs(std::move(scripted));
        write(path(QStringLiteral("phrase")), "a quiet harbour\n");
        write(path(QStringLiteral("letter.txt")), "Dear Ann,\r\nsee you soon.\r\n");
        // The command-line program builds a real message file from text with CRLF line ends, using
        // the passphrase file.
        ProgramRun encrypted = run_program(QStringLiteral(KX_CLI_PATH),
                                           {QStringLiteral("encrypt"), QStringLiteral("--email"),
                                            QStringLiteral("--phrase-file"), path(QStringLiteral("phrase")),
                                            path(QStringLiteral("letter.txt")), path(QStringLiteral("letter.kx"))});
        QCOMPARE(encrypted.status, 0);

        window->show();
        kx::open_start_file(*window, path(QStringLiteral("letter.kx")));
        QTRY_COMPARE(window->editor_document().name(), path(QStringLiteral("letter.kx")));
        // A message file is opened as its characters, so the editor shows the message header
        // rather than the letter.
        QVERIFY(text().startsWith(QStringLiteral("<<<KX-TRUX 2.0 do not alter>>>")));
        // One scripted answer: accepted, the phrase, and an empty third field.
        tools->passwords = {kx::test::PasswordAnswer{true, QStringLiteral("a quiet harbour"), QString()}};
        window->Decrypt2Click();
        // The letter's CRLF line ends come back as plain newlines in the editor.
        QCOMPARE(text(), QStringLiteral("Dear Ann,\nsee you soon.\n"));
    }

    // dropped_file yields a value only for exactly one local file URL that names no folder. Text,
    // two files, a web URL and a folder give nothing.
    void dropped_file_takes_one_local_file_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        const QString tmp = QDir::tempPath();
        QTest::newRow("one local file") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/ann/a.kx"))}
                                        << QString() << true;
        QTest::newRow("text") << QList<QUrl>{} << QStringLiteral("some words") << false;
        QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/a")),
                                                  QUrl::fromLocalFile(QStringLiteral("/b"))}
                                   << QString() << false;
        QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.kx"))} << QString()
                                     << false;
        // The temporary directory always exists, so this row is a real folder.
        QTest::newRow("folder") << QList<QUrl>{QUrl::fromLocalFile(tmp)} << QString() << false;
    }
    void dropped_file_takes_one_local_file() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QMimeData data;
        // Each row sets only its own parts, so the text row carries no URLs and the URL rows no
        // text.
        if (!urls.isEmpty()) data.setUrls(urls);
        if (!text.isEmpty()) data.setText(text);
        QCOMPARE(::dropped_file(&data).has_value(), taken);
    }

    void a_file_dropped_on_the_editor_or_the_toolbar_opens_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("editor") << QStringLiteral("editor");
        QTest::newRow("toolbar") << QStringLiteral("toolbar");
    }
    void a_file_dropped_on_the_editor_or_the_toolbar_opens() {
        QFETCH(QString, target);
        write(path(QStringLiteral("letter.rtf")), letter_rtf);
        window->show();
        // Drag events reach the editor through its viewport, not the QTextEdit itself. The toolbar
        // row uses the first QToolBar in the window.
        QWidget* on = target == QLatin1String("editor") ? editor_of(*window)->viewport()
                                                         : static_cast<QWidget*>(window->findChild<QToolBar*>());
        QVERIFY(on);
        QVERIFY(drop_on(on, files_data({path(QStringLiteral("letter.rtf"))})));
        // A move would make the file manager delete the file.
        QCOMPARE(last_drop_action, Qt::CopyAction);
        QCOMPARE(window->editor_document().name(), path(QStringLiteral("letter.rtf")));
        QCOMPARE(text(), QStringLiteral("Dear Ann,\nsee you soon."));
        // Without the file handling, the editor's own drop code would paste the URL as text; its
        // absence shows the open path took the drop.
        QVERIFY(!text().contains(QStringLiteral("file:")));
    }

    // The dialog answer is carried as an int and cast back to Answer in the test.
    void a_drop_asks_about_unsaved_changes_first_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("no: opens") << int(Answer::no) << true;
        QTest::newRow("cancel: keeps the text") << int(Answer::cancel) << false;
    }
    void a_drop_asks_about_unsaved_changes_first() {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        // The CRLF in the file is expected to show as a single newline once opened.
        write(path(QStringLiteral("notes.txt")), "from the file\r\n");
        window->show();
        editor_of(*window)->setPlainText(QStringLiteral("typed and not saved"));
        // Marking the text as changed makes the drop go through the save-changes question first,
        // as a normal open does.
        editor_of(*window)->document()->setModified(true);
        dialogs->confirm_answers = {Answer(answer)};
        QVERIFY(drop_on(editor_of(*window)->viewport(), files_data({path(QStringLiteral("notes.txt"))})));
        // The question is asked exactly once and names the untitled document.
        QCOMPARE(dialogs->asked, QStringList{app_text::save_changes.arg(app_text::untitled)});
        // With "no" the file replaces the text; with "cancel" both the typed text and the untitled
        // name stay.
        QCOMPARE(text(), opened ? QStringLiteral("from the file\n") : QStringLiteral("typed and not saved"));
        QCOMPARE(window->editor_document().name(), opened ? path(QStringLiteral("notes.txt")) : app_text::untitled);
    }

    // Only drags of files are taken over; a text drag must still be accepted by the editor's
    // normal handling.
    void text_dragged_on_the_editor_is_left_to_the_editor() {
        window->show();
        QMimeData data;
        data.setText(QStringLiteral("dragged words"));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor_of(*window)->viewport(), &enter);
        QVERIFY(enter.isAccepted());
    }

    // Rows the file-drop path must refuse: two files on either target, and a drag that offers only
    // a move.
    void other_drags_of_local_files_are_refused_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("actions");
        const QStringList one{QStringLiteral("letter.rtf")};
        const QStringList two{QStringLiteral("letter.rtf"), QStringLiteral("notes.txt")};
        const int copy_or_move = Qt::CopyAction | Qt::MoveAction;
        QTest::newRow("two files on the editor") << QStringLiteral("editor") << two << copy_or_move;
        QTest::newRow("two files on the toolbar") << QStringLiteral("toolbar") << two << copy_or_move;
        QTest::newRow("only a move, on the editor") << QStringLiteral("editor") << one << int(Qt::MoveAction);
    }
    void other_drags_of_local_files_are_refused() {
        QFETCH(QString, target);
        QFETCH(QStringList, names);
        QFETCH(int, actions);
        write(path(QStringLiteral("letter.rtf")), letter_rtf);
        write(path(QStringLiteral("notes.txt")), "notes");
        window->show();
        QWidget* on = target == QLatin1String("editor") ? editor_of(*window)->viewport()
                                                         : static_cast<QWidget*>(window->findChild<QToolBar*>());
        QStringList paths;
        for (const QString& name : names) paths << path(name);
        // drop_on returns false whether the refusal came at enter or at the drop itself.
        QVERIFY(!drop_on(on, files_data(paths), Qt::DropActions(actions)));
        QCOMPARE(text(), QString());  // no file names pasted either
        QCOMPARE(window->editor_document().name(), app_text::untitled);
        QVERIFY(dialogs->asked.isEmpty());
        // The file still existing shows that no move was carried out.
        QVERIFY(QFile::exists(path(QStringLiteral("letter.rtf"))));
    }

    // With the display and platform variables removed the window system is unreachable, so help
    // and version must answer before any window is needed.
    void help_and_version_need_no_window_system() {
        const QStringList no_display{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                     QStringLiteral("QT_QPA_PLATFORM")};
        ProgramRun help = run_program(QStringLiteral(KX_APP_PATH), {QStringLiteral("--help")}, no_display);
        QCOMPARE(help.status, 0);
        // QVERIFY2 prints the actual output when the check fails.
        QVERIFY2(help.out.startsWith(QStringLiteral("Usage: kx-trux [FILE]\n")), qPrintable(help.out));
        ProgramRun version = run_program(QStringLiteral(KX_APP_PATH), {QStringLiteral("--version")}, no_display);
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QStringLiteral("kx-trux 2.0\n"));
    }

    // An unknown option goes to standard error with the program's name in front, leaves standard
    // output empty and exits with kx::usage_status.
    void a_command_line_it_does_not_understand_is_a_usage_error() {
        ProgramRun run = run_program(QStringLiteral(KX_APP_PATH), {QStringLiteral("--fast")});
        QCOMPARE(run.status, kx::usage_status);
        QVERIFY2(run.err.contains(QStringLiteral("kx-trux: unknown option '--fast'")), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }
};

// QTEST_MAIN creates the QApplication the window needs and runs the private slots in declaration
// order.
QTEST_MAIN(OpenFileTest)
#include "open_file_test.moc"
