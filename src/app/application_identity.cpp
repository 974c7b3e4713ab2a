/*
 * Sets the application name, the version "2.0" and the desktop file name that Qt reports to the
 * desktop.
 */
#include "app/application_identity.h"

#include <QCoreApplication>
#include <QGuiApplication>

void set_application_identity() {
    QCoreApplication::setApplicationName(QStringLiteral("kx-trux"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kx-trux"));
}
