// The About box, the six help panels and the program's pictures.

#include "app/about_box.h"
#include "app/help_panels.h"
#include "app/icons.h"
#include "app/svg_picture.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Whether an image has at least one pixel that is not fully transparent.
bool has_ink(const QImage& image) {
    // Converting to ARGB32 first lets qAlpha read the alpha channel whatever format the source
    // image had; an image with no pixels gives false.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) != 0) return true;
        }
    }
    return false;
}

// Returns the first child label, at any depth, whose text matches exactly, or nullptr when none
// does.
QLabel* label_with_text(const QWidget& parent, const QString& text) {
    for (QLabel* label : parent.findChildren<QLabel*>()) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

// The dialogs' controls, found by their names.
QPushButton* ok_button_of(const QDialog& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("ok_button")); }
QFrame* text_panel_of(const HelpPanel& panel) { return panel.findChild<QFrame*>(QStringLiteral("text_panel")); }

// Last line shared by most help panels; the maximum panel's last line ends with it, and the erase
// panel's last line is different.
const QString web_site_line = QStringLiteral("Visit the maker's web site for news and updates.");

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the About box's fixed caption, its exact size of 298 by 232, an icon, three labels
    // found by exact text, and the logo picture.
    void about_box_has_its_caption_size_and_lines() {
        TAboutBox1 about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About KX-TRUX v2.0"));
        QCOMPARE(about.size(), QSize(298, 232));
        QVERIFY(!about.windowIcon().isNull());
        QVERIFY(label_with_text(about, QStringLiteral("Encryptor/Decryptor version 2.0")) != nullptr);
        QLabel* system_line = label_with_text(about, QStringLiteral("Windows 95/NT version"));
        QVERIFY(system_line != nullptr);
        // Only the system line is checked for a bold font.
        QVERIFY(system_line->font().bold());
        QVERIFY(label_with_text(about, QStringLiteral("TM")) != nullptr);

        auto* logo = about.findChild<SvgPicture*>(QStringLiteral("logo"));
        QVERIFY(logo != nullptr);
        QVERIFY(logo->is_valid());
        QCOMPARE(logo->size(), QSize(95, 95));
        // An SVG that loads but draws nothing would pass is_valid, so the rendered picture must
        // also have at least one visible pixel.
        QVERIFY(has_ink(logo->picture(2.0)));
        // The logo sits inside the sunken panel.
        auto* panel = qobject_cast<QFrame*>(logo->parentWidget());
        QVERIFY(panel != nullptr);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    }

    void about_box_ok_closes_it() {
        TAboutBox1 about;
        about.show();
        QCOMPARE(ok_button_of(about)->text(), QStringLiteral("OK"));
        QVERIFY(ok_button_of(about)->isDefault());
        // Return reaches the OK button only because it is the default button, which the line above
        // checks, so the dialog closes as accepted.
        QTest::keyClick(&about, Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

    // Each row's index picks a panel from the in_order array in the test below, so the rows must
    // follow that order: e-mail, decrypt, maximum, analyze, erase, save.
    void help_panels_have_their_captions_and_lines_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("line_count");
        QTest::addColumn<QString>("first_line");
        QTest::addColumn<QString>("last_line");
        QTest::newRow("e-mail") << 0 << "Help E-mail encryption" << 6
                                << "This command is used to encrypt messages by using characters that are used by all"
                                << web_site_line;
        QTest::newRow("decrypt") << 1 << "Help Decrypt" << 6
                                 << "This command is used to decrypt a file back into its orginal form.  It can be used"
                                 << web_site_line;
        // The maximum panel's last line joins the end of a sentence, two spaces and the shared web
        // site line into one string.
        QTest::newRow("maximum") << 2 << "Help Maxmium Encryption" << 6
                                 << "This command is used to encrypt all files: .exe .txt .doc. ppt, etc., including "
                                    "regular"
                                 << "alter between ID stamps.  " + web_site_line;
        // The analyze panel has seven lines and the erase panel only three; the erase panel's last
        // line is not the web site line.
        QTest::newRow("analyze") << 3 << "Help Analyze " << 7
                                 << "This command is used to anaylze an e-mail and maximum encrypted file.  TRUX"
                                 << web_site_line;
        QTest::newRow("erase") << 4 << "Help Erase a file" << 3
                               << "This command is used to erase a file.  TRUX v1.0 will prompt you to confirm whe-"
                               << "retrieved, not even by your windows operating system.";
        QTest::newRow("save") << 5 << "Help Encryption Save or Save as" << 6
                              << "This command is used to save an encrypted message that is on the screen."
                              << web_site_line;
    }
    // Each panel must belong to the given parent, carry its caption and line list, show one label
    // per line in its text panel, and have an OK button and a 482 by 195 banner.
    void help_panels_have_their_captions_and_lines() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(int, line_count);
        QFETCH(QString, first_line);
        QFETCH(QString, last_line);
        QWidget parent;
        const HelpPanels panels = create_help_panels(&parent);
        const HelpPanel* in_order[] = {panels.email, panels.decrypt, panels.maximum,
                                       panels.analyze, panels.erase, panels.save};
        const HelpPanel* panel = in_order[index];
        QVERIFY(panel != nullptr);
        QCOMPARE(panel->parentWidget(), &parent);
        QCOMPARE(panel->windowTitle(), caption);
        const QStringList lines = panel->lines();
        QCOMPARE(lines.size(), line_count);
        QCOMPARE(lines.first(), first_line);
        QCOMPARE(lines.last(), last_line);
        // The count of labels must equal the count of lines, so an empty line still needs a label
        // of its own.
        const QList<QLabel*> line_labels = text_panel_of(*panel)->findChildren<QLabel*>();
        QCOMPARE(line_labels.size(), line_count);
        for (const QLabel* label : line_labels) {
            // Every line label must use 8 point bold MS Sans Serif in black.
            QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(label->font().pointSize(), 8);
            QVERIFY(label->font().bold());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        QCOMPARE(ok_button_of(*panel)->text(), QStringLiteral("OK"));
        auto* banner = panel->findChild<SvgPicture*>(QStringLiteral("banner"));
        QVERIFY(banner != nullptr);
        QVERIFY(banner->is_valid());
        QCOMPARE(banner->size(), QSize(482, 195));
    }

    void decrypt_panel_keeps_three_empty_lines() {
        QWidget parent;
        const QStringList lines = create_help_panels(&parent).decrypt->lines();
        // mid(2, 3) takes the third, fourth and fifth lines, which must all be empty strings.
        QCOMPARE(lines.mid(2, 3), QStringList({QString(), QString(), QString()}));
    }

    // The analyze panel's text panel must be at least 121 pixels high, and its OK button must sit
    // farther below the panel's top than the e-mail panel's button does.
    void analyze_panel_puts_its_ok_button_lower() {
        QWidget parent;
        const HelpPanels panels = create_help_panels(&parent);
        QVERIFY(text_panel_of(*panels.analyze)->minimumHeight() >= 121);
        // The maximum and erase panels are left out of the check that the OK button sits on or
        // below the text panel's bottom edge.
        for (HelpPanel* panel : {panels.email, panels.decrypt, panels.analyze, panels.save}) {
            // The panels are shown first so that their layouts give the buttons real positions.
            panel->show();
            QVERIFY(ok_button_of(*panel)->y() >= text_panel_of(*panel)->geometry().bottom());
        }
        // Both gaps are measured from the top of the text panel to the top of the OK button.
        const int analyze_gap = ok_button_of(*panels.analyze)->y() - text_panel_of(*panels.analyze)->y();
        const int email_gap = ok_button_of(*panels.email)->y() - text_panel_of(*panels.email)->y();
        QVERIFY(analyze_gap > email_gap);
        QVERIFY(text_panel_of(*panels.analyze)->height() >= 121);
    }

    // Clicking OK must hide the panel; only the erase panel is tried.
    void ok_closes_a_help_panel() {
        QWidget parent;
        HelpPanel* panel = create_help_panels(&parent).erase;
        panel->show();
        ok_button_of(*panel)->click();
        QVERIFY(!panel->isVisible());
    }

    // Each short toolbar name must map to a freedesktop theme icon name; the table has 13 rows.
    void toolbar_icons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("theme_name");
        QTest::newRow("open") << "open" << "document-open";
        QTest::newRow("save") << "save" << "document-save";
        QTest::newRow("print") << "print" << "document-print";
        QTest::newRow("undo") << "undo" << "edit-undo";
        QTest::newRow("cut") << "cut" << "edit-cut";
        QTest::newRow("copy") << "copy" << "edit-copy";
        QTest::newRow("paste") << "paste" << "edit-paste";
        QTest::newRow("bold") << "bold" << "format-text-bold";
        QTest::newRow("italic") << "italic" << "format-text-italic";
        QTest::newRow("underline") << "underline" << "format-text-underline";
        QTest::newRow("align-left") << "align-left" << "format-justify-left";
        QTest::newRow("align-center") << "align-center" << "format-justify-center";
        QTest::newRow("align-right") << "align-right" << "format-justify-right";
    }
    // The icon used may come from the desktop theme, so the program's own drawing is loaded from
    // its path and checked separately at 24 and 96 pixels.
    void toolbar_icons() {
        QFETCH(QString, name);
        QFETCH(QString, theme_name);
        QCOMPARE(toolbar_theme_name(name), theme_name);
        QVERIFY(!toolbar_icon(name).isNull());
        // The program's own drawing, used when the desktop theme has none.
        const QIcon own(toolbar_icon_path(name));
        QVERIFY(has_ink(own.pixmap(QSize(24, 24)).toImage()));
        QVERIFY(has_ink(own.pixmap(QSize(96, 96)).toImage()));
    }

    // A name outside the table gives both a null icon and an empty theme name.
    void unknown_toolbar_name_has_no_icon() {
        QVERIFY(toolbar_icon(QStringLiteral("rewind")).isNull());
        QVERIFY(toolbar_theme_name(QStringLiteral("rewind")).isEmpty());
    }

    // The program icon must draw something at both 16 and 256 pixels.
    void program_icon_is_drawn() {
        const QIcon icon = program_icon();
        QVERIFY(!icon.isNull());
        QVERIFY(has_ink(icon.pixmap(QSize(16, 16)).toImage()));
        QVERIFY(has_ink(icon.pixmap(QSize(256, 256)).toImage()));
    }
};

// QTEST_MAIN supplies main and runs each private slot as a test; the moc include that follows is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
