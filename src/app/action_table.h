#pragma once

#include <QString>

class QAction;
class QObject;

// How the window declares an action: its caption as stored ('&' marks the
// access key), shortcut, help context, hint and toolbar picture (one of the
// names toolbar_icon knows); an absent one is null, or help_context::none.
// A hint may hold a short part and a long part, "short|long": tooltips show
// the short part, the status bar the long one. An action without a caption
// takes the short part of its hint as its text.
struct ActionText {
    const char* caption;
    const char* shortcut;
    int help_context;
    const char* hint;
    const char* icon;
};

// The action of `text`, owned by `parent`. Its shortcut works anywhere in
// the parent's window.
QAction* make_action(const ActionText& text, QObject* parent);

// The parts of a hint: the tooltip's and the status bar's.
QString short_hint(const QString& hint);
QString long_hint(const QString& hint);
