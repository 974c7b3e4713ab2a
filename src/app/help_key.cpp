#include "app/help_key.h"

#include "platform/qt/help_context.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

namespace {

bool is_f1(const QEvent* event) {
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_F1;
}

// The help context of a control: its own, else its nearest parent's.
int help_context_of(QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (int context = widget->property(help_context_property).toInt(); context != help_context::none)
            return context;
    return help_context::none;
}

int help_context_of(const QMenu& menu) {
    const QAction* item = menu.activeAction() ? menu.activeAction() : menu.menuAction();
    return item->property(help_context_property).toInt();
}

}  // namespace

HelpKey::HelpKey(QWidget& window, std::function<void(int)> open_topic)
    : QObject(&window), window_(window), open_topic_(std::move(open_topic)) {
    // The application's filter, to see the keys of the dialogs and menus too.
    qApp->installEventFilter(this);
}

void HelpKey::watch_menu(QMenu* menu) { menus_.append(menu); }

bool HelpKey::open(int context) {
    if (context == help_context::none) return false;
    open_topic_(context);
    return true;
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (!is_f1(event)) return false;
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        if (!menus_.contains(menu)) return false;
        const int context = help_context_of(*menu);
        if (context == help_context::none) return false;
        menu->close();
        return open(context);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog && widget->window() == dialog)
        return open(help_context_of(widget));
    // A key the window's controls left alone reaches the window itself: the
    // focused control's topic, else the topic of the control under the mouse.
    if (widget == &window_) {
        if (open(help_context_of(window_.focusWidget()))) return true;
        QWidget* pointed = QApplication::widgetAt(QCursor::pos());
        return pointed && window_.isAncestorOf(pointed) && open(help_context_of(pointed));
    }
    return false;
}
