#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QMenu;
class QWidget;

// F1: opens the help topic of what the key was pressed on. In the window's
// menus that is the highlighted item (or, with none, the menu's title); in a
// modal dialog the control with the focus; in the main window the control
// under the mouse, else the one with the focus. A control without a help
// context of its own takes its nearest parent's; one with none opens nothing.
class HelpKey : public QObject {
public:
    // Watches every key of the application for F1 on `window` and its dialogs;
    // `open_topic` opens the topic of a help context number.
    HelpKey(QWidget& window, std::function<void(int)> open_topic);

    // Makes F1 on `menu`'s items open their topics. Other menus, such as the
    // right-click menu, whose items have no topics of their own, open nothing.
    void watch_menu(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool open(int context);

    QWidget& window_;
    std::function<void(int)> open_topic_;
    QList<QMenu*> menus_;
};
