#include "platform/qt/centred_message_box.h"

#include <QScreen>
#include <QShowEvent>
#include <algorithm>

void CentredMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (!parentWidget() || event->spontaneous()) return;
    // Inside the frames: the box gets the decorations its owner has, and its
    // own frame is not known before it is on the screen.
    const QWidget* owner = parentWidget()->window();
    const QRect inside = owner->geometry();
    QPoint corner = inside.topLeft() + QPoint((inside.width() - width()) / 2, (inside.height() - height()) / 2);
    // Wholly on the owner's screen, frame and all, where the screen has room.
    if (const QScreen* screen = owner->screen()) {
        const QRect frame = owner->frameGeometry();
        const QRect room = screen->availableGeometry().adjusted(
            inside.left() - frame.left(), inside.top() - frame.top(), inside.right() - frame.right(),
            inside.bottom() - frame.bottom());
        corner.setX(std::max(room.left(), std::min(corner.x(), room.right() + 1 - width())));
        corner.setY(std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - height())));
    }
    setGeometry(QRect(corner, size()));
}

namespace kx {

QMessageBox::StandardButton show_box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                     const QString& text, QMessageBox::StandardButtons buttons) {
    CentredMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace kx
