// The Screen Tools and Encryption Save as a user goes through them: a letter
// typed and formatted in the main window, encrypted on screen, saved, decrypted
// by the Tools menu, by the command-line program and back on screen.
#include "app/app_texts.h"
#include "app/editor_document.h"
#include "app/main_window.h"
#include "app/program.h"

#include "autoerase/message_texts.h"
#include "platform/file_ops.h"
#include "platform/qt/document_dialogs.h"
#include "richtext/rtf_reader.h"
#include "support/scripted_tool_dialogs.h"
#include "support/shown_font.h"
#include "support/temp_folder.h"
#include "support/window_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>
#include <deque>

using kx::test::ChooserAnswer;
using kx::test::PasswordAnswer;
using kx::test::ScriptedToolDialogs;
using kx::test::editor_of;

namespace {

// At least 7 characters long, so it passes the length check that rejects the 5-character "short".
const QString phrase = QStringLiteral("a quiet harbour at dawn");

class SaveDialogs : public DocumentDialogs {
public:
    std::optional<QString> open_file_name() override {
        // An empty queue answers like a cancelled open box.
        if (open_answers.empty()) return std::nullopt;
        auto answer = open_answers.front();
        open_answers.pop_front();
        return answer;
    }
    std::optional<QString> save_file_name(const QString& title) override {
        // The "save:" prefix lets a test tell a save title from a confirm text in the same list.
        asked << QStringLiteral("save:") + title;
        return save_answer;
    }
    Answer confirm(const QString& text) override {
        asked << text;
        return confirm_answer;
    }
    void error(const QString& text) override { errors << text; }

    std::deque<QString> open_answers;
    std::optional<QString> save_answer;
    // Defaults to "no", so an overwrite question the test did not plan for leaves the old file in
    // place.
    Answer confirm_answer = Answer::no;
    QStringList asked, errors;
};

// A missing or unreadable file reads as an empty array, so comparisons against it simply fail.
QByteArray content_of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Same writer as the one the file-opening tests use: WriteOnly empties the file, and bytes go out
// untranslated.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lines of `text` ended by `line_end`.
QByteArray with_line_ends(const QString& text, const QByteArray& line_end) {
    // CRLF is folded to LF first so the second replace never doubles a CR. With "\r\n", "a\r\nb\n"
    // becomes "a\r\nb\r\n", not "a\r\r\nb\r\n".
    QByteArray bytes = text.toUtf8();
    bytes.replace("\r\n", "\n");
    bytes.replace('\n', line_end);
    return bytes;
}

// Returns the first run, across paragraphs in order, whose text contains the substring, or null if
// none does. A substring match is used because a run may hold neighbouring characters too.
const kx::TextRun* run_holding(const kx::RichDocument& document, const std::string& text) {
    for (const auto& paragraph : document.paragraphs)
        for (const auto& run : paragraph.runs)
            if (run.text.find(text) != std::string::npos) return &run;
    return nullptr;
}

}  // namespace

// Each test runs a fresh Program whose current directory and user data folder lie in its own
// temporary folder. Scripted tool dialogs answer passwords and file choosers and log every
// message, and SaveDialogs answers the document boxes.
class ScreenToolsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<kx::test::TempFolder> folder;
    std::unique_ptr<Program> program;
    TLogoAppForm* window = nullptr;
    ScriptedToolDialogs* tools = nullptr;
    SaveDialogs* documents = nullptr;
    // The directory the run started in, restored after each test before its folder is deleted.
    QString saved_folder;

    QString path(const QString& name) const { return QString::fromStdString(folder->file(name.toStdString())); }
    QTextEdit* editor() const { return editor_of(*window); }

    // A letter with a centred heading, bold and coloured words and a second font.
    void type_letter() {
        // Formatting calls act at the cursor, so the editor needs focus before typing starts.
        editor()->setFocus();
        window->CenterClick();
        QTest::keyClicks(editor(), "Harbour notes");
        QTest::keyClick(editor(), Qt::Key_Return);
        // Return comes before the left alignment, so only the second paragraph loses the centring.
        window->LeftClick();
        QTest::keyClicks(editor(), "Dear Ann, ");
        // Bold is switched on and back off around one phrase, so only that run is bold.
        window->BoldButtonClick();
        QTest::keyClicks(editor(), "meet me");
        window->BoldButtonClick();
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        // Merging adds red to the current format instead of replacing it.
        editor()->mergeCurrentCharFormat(red);
        QTest::keyClicks(editor(), " at the pier");
        QTextCharFormat plain;
        // Black plus a new font family ends the red run and starts a third run, the one
        // check_letter_formatting expects in the second font.
        plain.setForeground(QColor(0, 0, 0));
        plain.setFontFamilies({QStringLiteral("DejaVu Serif")});
        editor()->mergeCurrentCharFormat(plain);
        QTest::keyClicks(editor(), " at six.");
    }

    // Screen Tools > E-mail encrypt (or Compact) with `erase`; the message's text.
    QString encrypt_on_screen(bool compact, const QString& erase = QStringLiteral("U")) {
        // A single password answer: accepted, the phrase, and the erase field. With "U" a later
        // decrypt reports the unlimited text, with "1" one wrong try erases, and with "3" a wrong
        // try keeps the message.
        tools->passwords = {{true, phrase, erase}};
        if (compact) window->EmailencrptCompact1Click();
        else window->Emailencrypt1Click();
        return editor()->toPlainText();
    }

    void decrypt_on_screen(const QString& with_phrase) {
        // The log is cleared so said() sees only what this decrypt reports.
        tools->log.clear();
        tools->passwords = {{true, with_phrase, {}}};
        window->Decrypt2Click();
    }

    void check_letter_formatting(const kx::RichDocument& letter) {
        // Expects two paragraphs: a centred heading, then the body with its bold, red and
        // second-font runs.
        QCOMPARE(letter.paragraphs.size(), size_t{2});
        QCOMPARE(letter.paragraphs[0].text(), std::string("Harbour notes"));
        QVERIFY(letter.paragraphs[0].alignment == kx::Alignment::centre);
        QCOMPARE(letter.paragraphs[1].text(), std::string("Dear Ann, meet me at the pier at six."));
        const kx::TextRun* bold = run_holding(letter, "meet me");
        QVERIFY(bold != nullptr && bold->format.bold);
        const kx::TextRun* red = run_holding(letter, " at the pier");
        // The red run must not be bold, which shows the bold toggle closed before it.
        QVERIFY(red != nullptr && !red->format.bold);
        QVERIFY(red->format.colour == (kx::Colour{255, 0, 0}));
        const kx::TextRun* serif = run_holding(letter, " at six.");
        QVERIFY(serif != nullptr);
        QCOMPARE(serif->format.face, std::string("DejaVu Serif"));
    }

    // The editor's document as the program saves it, read back as rich text.
    kx::RichDocument editor_as_rich_text() {
        // The editor is saved through the program's own rich-text path to a scratch file and
        // parsed back. A parse failure gives an empty document, which then fails the paragraph
        // count.
        const QString saved = path(QStringLiteral("editor.rtf"));
        window->editor_document().save_editor(saved, EditorMode::rich_text);
        auto document = kx::read_rtf(content_of(saved).toStdString());
        return document.value_or(kx::RichDocument{});
    }

private slots:
    void initTestCase() {
        // The clipboard is cleared once so nothing left from before the run can be pasted.
        saved_folder = QDir::currentPath();
        QApplication::clipboard()->clear();
    }

    void init() {
        folder = std::make_unique<kx::test::TempFolder>();
        // Points the user data folder into the temporary folder, so whatever the program keeps
        // there starts empty in each test. The command-line program started later inherits it too.
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        // Working inside the temporary folder lets the scratch-file test see any file the tools
        // leave in the current directory.
        QDir::setCurrent(QString::fromStdString(folder->path()));
        program = std::make_unique<Program>();
        window = &program->window();
        window->set_greeting(false);
        auto scripted = std::make_unique<ScriptedToolDialogs>();
        tools = scripted.get();
        program->set_tool_dialogs(std::move(scripted));
        auto saves = std::make_unique<SaveDialogs>();
        documents = saves.get();
        program->set_document_dialogs(std::move(saves));
    }

    void cleanup() {
        editor()->document()->setModified(false);
        program.reset();
        // The old directory is restored before the folder is deleted, so the process never sits in
        // a removed directory.
        QDir::setCurrent(saved_folder);
        folder.reset();
    }

    void formatted_letter_travels_by_file_to_tools_decrypt_and_the_command_line() {
        type_letter();
        const QString message = encrypt_on_screen(false);
        // Log entries read "kind:title|text", here the password prompt and the job window of the
        // on-screen encryption.
        QVERIFY(tools->said("password:E-mail encrypt on screen|ON SCREEN"));
        QVERIFY(tools->said("job:E-mail encrypt on screen|"));
        QVERIFY(!message.contains(QStringLiteral("Harbour")));

        // The message shows in 8-point black.
        QTextCursor cursor(editor()->document());
        // charFormat reports the character before the cursor, so one step forward gives the format
        // of the first character.
        cursor.movePosition(QTextCursor::NextCharacter);
        const QTextCharFormat shown = cursor.charFormat();
        // Properties the format leaves unset fall back to the document's default font size and the
        // palette's text colour, which is what is shown.
        const double size = shown.hasProperty(QTextFormat::FontPointSize) ? shown.fontPointSize()
                                                                           : editor()->document()->defaultFont().pointSizeF();
        const QColor colour = shown.hasProperty(QTextFormat::ForegroundBrush) ? shown.foreground().color()
                                                                               : editor()->palette().text().color();
        QCOMPARE(size, 8.0);
        QCOMPARE(colour, QColor(Qt::black));
        QVERIFY(!editor()->document()->isModified());

        // Encryption Save As writes nothing but the message's characters.
        documents->save_answer = path(QStringLiteral("letter.kx"));
        window->EncryptionSaveAs1Click();
        // Encryption Save As must ask for a file name under its own title.
        QCOMPARE(documents->asked.value(0), QStringLiteral("save:Encryption save as"));
        QVERIFY(documents->errors.isEmpty());
        const QByteArray saved = content_of(path(QStringLiteral("letter.kx")));
        QVERIFY(!saved.startsWith("{\\rtf"));
        // CRs are removed before comparing, since the file may hold CRLF where the editor has
        // plain newlines.
        QCOMPARE(QString::fromUtf8(saved).remove('\r'), message);
        QVERIFY(window->windowTitle().contains(QStringLiteral("letter.kx")));
        QCOMPARE(window->editor_document().name(), path(QStringLiteral("letter.kx")));
        // The document takes the new name but stays in rich-text mode.
        QVERIFY(window->editor_document().mode() == EditorMode::rich_text);

        // Tools > Decrypt gives the rich text back.
        tools->log.clear();
        // Two chooser answers, the message file to read and then the file to write, plus one
        // password.
        tools->choosers = {{true, folder->path(), "letter.kx"}, {true, folder->path(), "letter.rtf"}};
        tools->passwords = {{true, phrase, {}}};
        window->Decrypt1Click();
        // On failure QVERIFY2 prints the first log entry.
        QVERIFY2(tools->said("info:" + kx::text::unlimited), tools->log.front().c_str());
        auto letter = kx::read_rtf(content_of(path(QStringLiteral("letter.rtf"))).toStdString());
        QVERIFY(letter.has_value());
        check_letter_formatting(*letter);

        // So does the command-line program, with the same register.
        write(path(QStringLiteral("phrase")), phrase.toUtf8() + "\n");
        QProcess cli;
        cli.start(QStringLiteral(KX_CLI_PATH),
                  {QStringLiteral("decrypt"), QStringLiteral("--phrase-file"), path(QStringLiteral("phrase")),
                   path(QStringLiteral("letter.kx")), path(QStringLiteral("cli.rtf"))});
        // The command line gets a 60-second limit; both decrypt paths must then produce
        // byte-for-byte the same RTF.
        QVERIFY(cli.waitForFinished(60'000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(content_of(path(QStringLiteral("cli.rtf"))), content_of(path(QStringLiteral("letter.rtf"))));
    }

    void message_pasted_among_mail_lines_decrypts_on_screen_data() {
        QTest::addColumn<QByteArray>("line_end");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
    }
    void message_pasted_among_mail_lines_decrypts_on_screen() {
        QFETCH(QByteArray, line_end);
        type_letter();
        const QString message = encrypt_on_screen(false);

        // A new document: lines of mail, the pasted message, more mail.
        window->editor_document().file_new();
        auto mime = new QMimeData;
        // Lines of mail surround the message, and with_line_ends gives the whole text the row's
        // line end, so the CR LF row pastes "\r\n".
        mime->setText(QString::fromUtf8(with_line_ends(
            QStringLiteral("From: Bob\nSubject: notes\n\n") + message + QStringLiteral("\n\nBob\n"), line_end)));
        // The clipboard takes ownership of the MIME data.
        QApplication::clipboard()->setMimeData(mime);
        window->Paste1Click();
        QVERIFY(editor()->toPlainText().contains(QStringLiteral("Subject: notes")));

        decrypt_on_screen(phrase);
        // The empty-log check keeps front() from reading an empty list when the message is
        // missing.
        QVERIFY2(tools->said("info:" + kx::text::unlimited), tools->log.empty() ? "" : tools->log.front().c_str());
        QVERIFY(tools->said("job:E-mail decrypt on screen|Decrypting Character"));
        QVERIFY(window->editor_document().mode() == EditorMode::rich_text);
        // Decrypting finds the message among the mail lines and leaves the formatted letter in the
        // editor.
        check_letter_formatting(editor_as_rich_text());
        QVERIFY(!editor()->document()->isModified());
    }

    // Reuses the LF and CR LF rows of the paste test.
    void mail_saved_with_either_line_end_opens_and_decrypts_data() { message_pasted_among_mail_lines_decrypts_on_screen_data(); }
    void mail_saved_with_either_line_end_opens_and_decrypts() {
        QFETCH(QByteArray, line_end);
        type_letter();
        const QString message = encrypt_on_screen(false);
        write(path(QStringLiteral("mail.txt")),
              with_line_ends(QStringLiteral("Hello,\n") + message + QStringLiteral("\nBye\n"), line_end));
        window->editor_document().file_new();
        // File Open takes the queued path instead of showing a box.
        documents->open_answers = {path(QStringLiteral("mail.txt"))};
        window->FileOpen();
        decrypt_on_screen(phrase);
        check_letter_formatting(editor_as_rich_text());
    }

    void compact_encryption_brings_the_text_back_without_formatting() {
        type_letter();
        const QString letter_text = editor()->toPlainText();
        const QString message = encrypt_on_screen(true);
        QVERIFY(tools->said("password:Compact E-mail encrypt on screen|ON SCREEN"));
        QVERIFY(message != letter_text);
        // The message is plain text to the editor: its default font.
        for (int position : {0, int(message.size()) / 2}) {
            const QFont font = kx::test::shown_font(*editor()->document(), position);
            QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(font.pointSizeF(), 8.0);
        }
        decrypt_on_screen(phrase);
        QCOMPARE(editor()->toPlainText(), letter_text);
        const kx::RichDocument shown = editor_as_rich_text();
        const kx::TextRun* words = run_holding(shown, "meet me");
        QVERIFY(words != nullptr);
        // The text comes back equal, but bold, colour and centring are gone; the colour is either
        // unset or black.
        QVERIFY(!words->format.bold);
        QVERIFY(!words->format.colour || *words->format.colour == (kx::Colour{0, 0, 0}));
        QVERIFY(shown.paragraphs.at(0).alignment == kx::Alignment::left);
    }

    void one_wrong_try_clears_the_editor_and_refuses_every_later_copy() {
        type_letter();
        // Erase field "1": a single wrong decrypt is enough to erase.
        const QString message = encrypt_on_screen(false, QStringLiteral("1"));

        decrypt_on_screen(QStringLiteral("the wrong phrase"));
        QVERIFY(tools->said("info:" + kx::text::one_try));
        QVERIFY(tools->said("info:" + kx::text::no_guesses_left));
        QVERIFY(editor()->toPlainText().isEmpty());
        // The failed try empties the editor and returns the document to untitled.
        QCOMPARE(window->editor_document().name(), app_text::untitled);

        // A copy kept elsewhere is refused, even with the right phrase, and cleared.
        editor()->setPlainText(message);
        decrypt_on_screen(phrase);
        QVERIFY(tools->said("info:" + kx::text::previously_erased));
        // No "job:" entry shows the refusal happened before any decrypt work ran.
        QVERIFY(!tools->said("job:"));
        QVERIFY(editor()->toPlainText().isEmpty());
    }

    void wrong_phrase_with_tries_left_keeps_the_message() {
        type_letter();
        // Erase field "3": a wrong try leaves tries over, so the message stays for the right
        // phrase.
        const QString message = encrypt_on_screen(false, QStringLiteral("3"));
        decrypt_on_screen(QStringLiteral("the wrong phrase"));
        QVERIFY(tools->said("info:" + kx::text::wrong_guess));
        QCOMPARE(editor()->toPlainText(), message);
        decrypt_on_screen(phrase);
        check_letter_formatting(editor_as_rich_text());
    }

    void analysis_reports_and_leaves_the_text() {
        type_letter();
        const QString message = encrypt_on_screen(false);
        tools->log.clear();
        window->Analize1Click();
        QVERIFY(tools->said("job:Analyze on screen|Analyzing Character"));
        // "job says:" entries carry what the analysis reports; the message text itself stays
        // unchanged.
        QVERIFY(tools->said("job says:there are"));
        QCOMPARE(editor()->toPlainText(), message);
        QVERIFY(window->editor_document().mode() == EditorMode::rich_text);
    }

    void a_refused_encryption_leaves_the_document_as_it_was() {
        // Compact encryption takes bare text, and "é" is no e-mail text.
        type_letter();
        // Typing this character after the letter marks the document modified, which the checks
        // below rely on.
        editor()->insertPlainText(QStringLiteral(" Caf\u00e9."));
        const QString letter = editor()->toPlainText();
        QVERIFY(editor()->document()->isModified());
        encrypt_on_screen(true);
        // The refusal is reported through the job window, and the text, the modified flag and the
        // rich-text mode all stay.
        QVERIFY(tools->said("job says:"));
        QCOMPARE(editor()->toPlainText(), letter);
        QVERIFY(editor()->document()->isModified());  // still asked about on exit
        QVERIFY(window->editor_document().mode() == EditorMode::rich_text);  // saved with its formatting

        // An analysis run must not clear the modified flag either.
        window->Analize1Click();
        QVERIFY(editor()->document()->isModified());
    }

    void text_that_is_no_message_is_refused_and_kept() {
        // Plain text holds no message, so decrypt starts no job and the note stays.
        QTest::keyClicks(editor(), "just an ordinary note");
        decrypt_on_screen(phrase);
        QVERIFY(!tools->said("job:"));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("just an ordinary note"));
    }

    void cancelled_or_short_password_leaves_the_editor() {
        type_letter();
        const QString letter = editor()->toPlainText();
        // First a cancelled prompt, then an accepted 5-character phrase that draws the length
        // warning; neither may start a job.
        tools->passwords = {{false, phrase, QStringLiteral("U")}};
        window->Emailencrypt1Click();
        tools->passwords = {{true, QStringLiteral("short"), QStringLiteral("U")}};
        window->Emailencrypt1Click();
        QVERIFY(tools->said("warning:You entered less than 7 characters"));
        QVERIFY(!tools->said("job:"));
        QCOMPARE(editor()->toPlainText(), letter);
    }

    void scratch_files_stay_out_of_the_current_folder() {
        // A file with this name in the current directory must survive an encryption, a decryption
        // and an analysis. Afterwards it is the only file there, so scratch files go elsewhere.
        write(path(QStringLiteral("SCREEN")), "the user's own file");
        type_letter();
        encrypt_on_screen(false);
        decrypt_on_screen(phrase);
        window->Analize1Click();
        QCOMPARE(content_of(path(QStringLiteral("SCREEN"))), QByteArray("the user's own file"));
        QCOMPARE(QDir(QString::fromStdString(folder->path())).entryList(QDir::Files), QStringList{"SCREEN"});
    }

    void encryption_save_of_a_named_document_writes_plain_text_in_place() {
        documents->save_answer = path(QStringLiteral("message.txt"));
        type_letter();
        const QString message = encrypt_on_screen(false);
        // The first save of an untitled document asks for a name under the Save As title.
        window->EncryptionSave1Click();  // untitled: asks for a name
        QCOMPARE(documents->asked, QStringList{"save:Encryption save as"});

        editor()->setPlainText(message + QStringLiteral("\nP.S."));
        // Once named, the save writes the changed text without another question and clears the
        // modified flag.
        window->EncryptionSave1Click();  // named: writes without asking
        QCOMPARE(documents->asked.size(), 1);
        QVERIFY(content_of(path(QStringLiteral("message.txt"))).endsWith("P.S."));
        QVERIFY(!editor()->document()->isModified());
    }

    void encryption_save_as_asks_before_overwriting() {
        write(path(QStringLiteral("old.kx")), "keep me");
        editor()->setPlainText(QStringLiteral("new text"));
        documents->save_answer = path(QStringLiteral("old.kx"));
        documents->confirm_answer = DocumentDialogs::Answer::no;
        window->EncryptionSaveAs1Click();
        // The overwrite question follows the save title in asked; answering "no" leaves the old
        // bytes in place.
        QCOMPARE(documents->asked.value(1), document_text::overwrite.arg(path(QStringLiteral("old.kx"))));
        QCOMPARE(content_of(path(QStringLiteral("old.kx"))), QByteArray("keep me"));

        documents->confirm_answer = DocumentDialogs::Answer::yes;
        // With "yes" the file holds just the editor's plain characters.
        window->EncryptionSaveAs1Click();
        QCOMPARE(content_of(path(QStringLiteral("old.kx"))), QByteArray("new text"));
    }

    void encryption_save_that_cannot_create_its_file_reports_and_keeps_the_text() {
        // A path under a plain file fails for every user, root included.
        write(path(QStringLiteral("not-a-folder")), "x");
        editor()->setPlainText(QStringLiteral("message text"));
        documents->save_answer = path(QStringLiteral("not-a-folder/m.kx"));
        window->EncryptionSaveAs1Click();
        // The error names the path that could not be created; the text, the untitled name and the
        // rich-text mode stay as they were.
        QCOMPARE(documents->errors, QStringList{QStringLiteral("Cannot create file ") + *documents->save_answer});
        QCOMPARE(editor()->toPlainText(), QStringLiteral("message text"));
        QCOMPARE(window->editor_document().name(), app_text::untitled);
        QVERIFY(window->editor_document().mode() == EditorMode::rich_text);
    }
};

QTEST_MAIN(ScreenToolsTest)
#include "screen_tools_test.moc"
