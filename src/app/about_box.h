#pragma once

#include <QDialog>

class QPushButton;

// "About KX-TRUX v2.0".
class TAboutBox1 : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox1(QWidget* parent = nullptr);

    QPushButton* ok_button() const { return ok_button_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* ok_button_;
};
