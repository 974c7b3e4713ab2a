#pragma once

#include <QString>

class QWidget;

namespace kx {

// The application's title: error boxes and the task bar carry it.
inline const QString application_title = QStringLiteral("KX-TRUX95NT v2.0");

// Shows the application's error box: an error icon, OK, the application's
// title, and the text with "." added after a final character that sorts
// after ".".
void show_application_error(QWidget* parent, const QString& text);

}  // namespace kx
