#pragma once

#include <QMessageBox>

// A message box centred over its parent's window. A QMessageBox learns its
// size only as it is shown, so the box is placed then, before it is on the
// screen.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override;
};
