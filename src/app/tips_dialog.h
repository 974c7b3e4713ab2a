#pragma once

#include <QDialog>

namespace kx {
class Random;
}
class QTextEdit;
class QLineEdit;
class QPushButton;

// "KX-TRUX Version 2.0 Helpful Tips": one of sixteen tips, picked at random
// when the dialog opens (1..15) and stepped with "Next Tip" (15, 16, 1, ...).
class TTipD : public QDialog {
    Q_OBJECT
public:
    // `tip_number` is the program-wide tip number, kept between showings.
    TTipD(kx::Random& random, int& tip_number, QWidget* parent = nullptr);

    // The text of tip `number` (1..16).
    static QString tip_text(int number);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    // "&Next Tip".
    void Button2Click();

private:
    // Shows the tip: a random one in mode 'N', the current number in mode 'Y'.
    void show_tip();

    kx::Random& random_;
    int& tip_number_;
    char mode_ = 'N';
    QTextEdit* tip_box_;
    QLineEdit* number_box_;
    QPushButton* next_tip_button_;
};
