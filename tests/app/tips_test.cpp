// The tips dialog: a random tip 1..15 when it opens, drawn from the
// clock-seeded generator; "Next Tip" steps 15, 16, 1 and sets the fonts; the
// tip texts are the program's own.

#include "app/tips_dialog.h"
#include "engine/random.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QtTest>

#include <cstdint>

namespace {

// The dialog's controls, found by their names.
QTextEdit* tip_box_of(const TTipD& dialog) { return dialog.findChild<QTextEdit*>(QStringLiteral("tip_box")); }
QLineEdit* number_box_of(const TTipD& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("tip_number_box")); }
QPushButton* next_tip_button_of(const TTipD& dialog) {
    return dialog.findChild<QPushButton*>(QStringLiteral("Button2"));
}

// The tip the dialog must open with when the clock reads `reading`.
int expected_opening_tip(std::uint32_t reading) {
    // The reference generator gets a clock that returns 0, because set_state then replaces the
    // seed with `reading`, as the dialog's own seeding from the clock would. draw(15) then adds
    // one, so an opening tip can only be 1..15, never 16.
    kx::Random reference([] { return 0u; });
    reference.set_state(reading);
    return static_cast<int>(reference.draw(15)) + 1;
}

// A clock reading that makes the dialog open at `tip`.
std::uint32_t reading_for_tip(int tip) {
    // Walks the readings upward from 0 and returns the first that opens at `tip`, so `tip` must be
    // 1..15 or the loop never returns. Each pass builds a whole reference generator.
    for (std::uint32_t reading = 0;; ++reading) {
        if (expected_opening_tip(reading) == tip) return reading;
    }
}

// A fake clock: the test sets `reading` and counts in `calls` each time the generator asks for the
// time. function() captures `this`, so the Clock must outlive every Random built from it, as each
// test's locals do.
struct Clock {
    std::uint32_t reading = 0;
    int calls = 0;
    kx::Random::Clock function() {
        return [this] {
            ++calls;
            return reading;
        };
    }
};

}  // namespace

class TipsDialogTest : public QObject {
    Q_OBJECT

private slots:
    // No particular tip is needed here, so any clock reading will do. The "Tip  No." label is
    // found by its exact text, two spaces included, and must be bold in navy (0, 0, 128).
    void dialog_has_its_caption_and_controls() {
        Clock clock;
        kx::Random random(clock.function());
        int tip_number = 0;
        TTipD dialog(random, tip_number);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("KX-TRUX Version 2.0 Helpful Tips"));
        QVERIFY(tip_box_of(dialog)->isReadOnly());
        QVERIFY(number_box_of(dialog)->isReadOnly());
        QCOMPARE(next_tip_button_of(dialog)->text(), QStringLiteral("&Next Tip"));

        QLabel* number_label = nullptr;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Tip  No.")) number_label = label;
        }
        QVERIFY(number_label != nullptr);
        QVERIFY(number_label->font().bold());
        QCOMPARE(number_label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }

    // OK is found by its text, mnemonic included, and must both hide the dialog and leave Accepted
    // as its result.
    void ok_closes_the_dialog() {
        Clock clock;
        kx::Random random(clock.function());
        int tip_number = 0;
        TTipD dialog(random, tip_number);
        dialog.show();
        QPushButton* ok = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("&OK")) ok = button;
        }
        QVERIFY(ok != nullptr);
        ok->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Rows pair readings from 0 up to the largest 32-bit value with readings searched out to open
    // at the first, a middle and the last drawable tip.
    void opening_shows_the_drawn_tip_data() {
        QTest::addColumn<quint32>("reading");
        for (quint32 reading : {0u, 1u, 2u, 999u, 43'200'000u, 86'399'999u, 4'294'967'295u})
            QTest::addRow("clock %u", reading) << reading;
        for (int tip : {1, 8, 15}) QTest::addRow("opens at %d", tip) << quint32(reading_for_tip(tip));
    }
    // tip_number starts at 16, a value the opening draw cannot give, so the check below shows that
    // opening overwrites it. Exactly one clock call is expected for the opening. Ordinary tips use
    // MS Sans Serif at 10 points.
    void opening_shows_the_drawn_tip() {
        QFETCH(quint32, reading);
        Clock clock{reading, 0};
        kx::Random random(clock.function());
        int tip_number = 16;
        TTipD dialog(random, tip_number);
        const int expected = expected_opening_tip(reading);
        QCOMPARE(clock.calls, 1);
        QCOMPARE(tip_number, expected);
        QCOMPARE(number_box_of(dialog)->text(), QString::number(expected));
        QCOMPARE(tip_box_of(dialog)->toPlainText(), TTipD::tip_text(expected));
        QCOMPARE(tip_box_of(dialog)->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(tip_box_of(dialog)->font().pointSize(), 10);
    }

    // Readings 0..199 must between them open every tip 1..15 at least once, and never any other
    // number, so 16 is reachable only through Next Tip.
    void opening_picks_every_tip_but_the_last() {
        QSet<int> opened;
        for (std::uint32_t reading = 0; reading < 200; ++reading) {
            Clock clock{reading, 0};
            kx::Random random(clock.function());
            int tip_number = 0;
            TTipD dialog(random, tip_number);
            QVERIFY(tip_number >= 1 && tip_number <= 15);
            opened.insert(tip_number);
        }
        QCOMPARE(opened.size(), 15);
    }

    // Opening at 15 makes the first click show 16, the last tip, in its own font: Copperplate
    // Gothic Bold at 12 points. The second click wraps to 1 and brings back the ordinary font.
    void next_tip_steps_through_the_last_tip_and_back_to_the_first() {
        Clock clock{reading_for_tip(15), 0};
        kx::Random random(clock.function());
        int tip_number = 0;
        TTipD dialog(random, tip_number);
        QCOMPARE(tip_number, 15);

        next_tip_button_of(dialog)->click();
        QCOMPARE(tip_number, 16);
        QCOMPARE(number_box_of(dialog)->text(), QStringLiteral("16"));
        QCOMPARE(tip_box_of(dialog)->toPlainText(), TTipD::tip_text(16));
        QVERIFY(tip_box_of(dialog)->toPlainText().startsWith(QStringLiteral("LAST TIP:")));
        QCOMPARE(tip_box_of(dialog)->font().family(), QStringLiteral("Copperplate Gothic Bold"));
        QCOMPARE(tip_box_of(dialog)->font().pointSize(), 12);

        next_tip_button_of(dialog)->click();
        QCOMPARE(tip_number, 1);
        QCOMPARE(number_box_of(dialog)->text(), QStringLiteral("1"));
        QCOMPARE(tip_box_of(dialog)->toPlainText(), TTipD::tip_text(1));
        QCOMPARE(tip_box_of(dialog)->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(tip_box_of(dialog)->font().pointSize(), 10);
    }

    // Starting at 4 and clicking five times must give 5, 6, 7, 8, 9 in turn, though the clock
    // moves by 7919 before each click. So Next steps by one and does not use the draw. The
    // expected six clock calls are one at opening plus one for each of the five clicks.
    void next_tip_steps_whatever_the_clock_says() {
        Clock clock{reading_for_tip(4), 0};
        kx::Random random(clock.function());
        int tip_number = 0;
        TTipD dialog(random, tip_number);
        for (int expected = 5; expected <= 9; ++expected) {
            clock.reading += 7919;  // a new reading would draw a new random tip
            next_tip_button_of(dialog)->click();
            QCOMPARE(tip_number, expected);
            QCOMPARE(number_box_of(dialog)->text(), QString::number(expected));
            QCOMPARE(tip_box_of(dialog)->toPlainText(), TTipD::tip_text(expected));
        }
        // Each tip shown seeds the generator from the clock.
        QCOMPARE(clock.calls, 6);
    }

    // A sample of five tips, out of order, whose texts must match the program's character for
    // character, spacing and spelling included.
    void tip_texts_are_the_programs_own_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("6") << 6
                           << "If you're curious to see how a maximum encryption file looks like, go into DOS and "
                              "type \"EDIT\" and the name of the file.This is the safest way to view a maximum "
                              "encrypted message. WARNING!!! Do not alter the file. Doing so will cause errors in "
                              "decrypting.";
        QTest::newRow("13") << 13
                            << "Did you know that the reason why the percent and the progress bar is never complete "
                               "when analyzing and decrypting? KX-TRUX v2.0 counts the actual characters to the ratio "
                               "of encrypted characters. This is not an error.";
        QTest::newRow("1") << 1
                           << "Did you know that using maximum encryption is powerful enough to encypt all types of "
                              "files .exe .doc. ppt and more?";
        QTest::newRow("9") << 9
                           << "Did you know that you could highlight a sentence or paragraph to change the font stlye "
                              ",size, color, and effects?";
        QTest::newRow("15") << 15
                            << "Did you know that you could press the F1 key on almost anywhere on KX-TRUX v2.0 to get "
                               "help on that section by using the mouse courser.";
    }
    void tip_texts_are_the_programs_own() {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(TTipD::tip_text(number), text);
    }

    // Numbers 1..16 each need a non-empty text that no other tip shares, while 0 and 17, just
    // outside that range, give an empty string.
    void every_tip_has_a_text_of_its_own() {
        QSet<QString> texts;
        for (int number = 1; number <= 16; ++number) {
            const QString text = TTipD::tip_text(number);
            QVERIFY(!text.isEmpty());
            QVERIFY(!texts.contains(text));
            texts.insert(text);
        }
        QVERIFY(TTipD::tip_text(0).isEmpty());
        QVERIFY(TTipD::tip_text(17).isEmpty());
        QVERIFY(TTipD::tip_text(14).endsWith(QStringLiteral("kx-trux@example.org")));
    }
};

// QTEST_MAIN makes the QApplication that the widgets need and runs each private slot as a test. A
// slot ending in _data supplies the rows for the slot of the same name without that suffix.
QTEST_MAIN(TipsDialogTest)
#include "tips_test.moc"
