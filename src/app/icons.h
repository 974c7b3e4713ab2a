#pragma once

#include <QIcon>
#include <QString>

// Registers the program's compiled-in pictures (resource prefix ":/icons").
// Safe to call any number of times; the functions below call it themselves.
void init_app_resources();

// The picture of a toolbar button: the desktop theme's icon when the theme
// has one, else the program's own drawing. `name` is one of open, save,
// print, undo, cut, copy, paste, bold, italic, underline, align-left,
// align-center, align-right; any other name gives a null icon.
QIcon toolbar_icon(const QString& name);

// The freedesktop theme name that toolbar_icon looks up first for `name`
// (an empty string for an unknown name).
QString toolbar_theme_name(const QString& name);

// The resource path of the program's own drawing for `name`.
QString toolbar_icon_path(const QString& name);

// The program's icon, for its windows and dialogs.
QIcon program_icon();
