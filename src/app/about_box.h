/*
 * Declares the About dialog, which lays itself out when made and centres itself when shown.
 */
#pragma once

#include <QDialog>

class QPushButton;

// "About KX-TRUX v2.0".
class TAboutBox1 : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox1(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* ok_button_;
};
