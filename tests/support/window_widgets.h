/*
 * Finds the main window's editor and its font name and size boxes by object name; each lookup
 * returns null when no such child exists.
 */
#pragma once

// The main window's controls, found by their names.
#include <QComboBox>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

namespace kx::test {

inline QTextEdit* editor_of(const QWidget& window) { return window.findChild<QTextEdit*>(QStringLiteral("RichEdit1")); }
inline QComboBox* font_name_box_of(const QWidget& window) {
    return window.findChild<QComboBox*>(QStringLiteral("FontName"));
}
inline QSpinBox* font_size_box_of(const QWidget& window) {
    return window.findChild<QSpinBox*>(QStringLiteral("FontSize"));
}

}  // namespace kx::test
