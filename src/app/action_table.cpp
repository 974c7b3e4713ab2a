/*
 * Turns an ActionText into a QAction, splitting a "short|long" hint between the tooltip and the
 * status bar.
 */
#include "app/action_table.h"

#include "app/icons.h"

#include "platform/qt/help_context.h"

#include <QAction>

// Section 0 is the text before the first '|', or the whole hint when it has none: "Open|Open a
// file" gives "Open".
QString short_hint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }

QString long_hint(const QString& hint) {
    // Everything after the first '|' is kept, so any further bars stay in the long part.
    return hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint;
}

QAction* make_action(const ActionText& text, QObject* parent) {
    const QString hint = QString::fromLatin1(text.hint);
    auto* action = new QAction(text.caption ? QString::fromLatin1(text.caption) : short_hint(hint), parent);
    if (text.shortcut) {
        action->setShortcut(QKeySequence(QString::fromLatin1(text.shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // The help context is attached as a dynamic property only when one is given.
    if (text.help_context != help_context::none) action->setProperty(help_context_property, text.help_context);
    if (text.hint) {
        action->setToolTip(short_hint(hint));
        action->setStatusTip(long_hint(hint));
    }
    if (text.icon) {
        action->setIcon(toolbar_icon(QString::fromLatin1(text.icon)));
        action->setObjectName(QStringLiteral("tool_") + QString::fromLatin1(text.icon));
    }
    return action;
}
