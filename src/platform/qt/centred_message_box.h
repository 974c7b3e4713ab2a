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

namespace kx {

// Shows a modal message box centred over `parent`'s window; returns the
// button that closed it.
QMessageBox::StandardButton show_box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                     const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok);

}  // namespace kx
