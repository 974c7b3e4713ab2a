#pragma once

#include <QString>

// Fixed texts of the main window and its commands.
namespace app_text {

inline const QString caption = QStringLiteral("KX-TRUX version 2.0");
inline const QString untitled = QStringLiteral("Untitled");
inline const QString save_changes = QStringLiteral("Save changes to %1?");
inline const QString save_as_title = QStringLiteral("Save as");

}  // namespace app_text
