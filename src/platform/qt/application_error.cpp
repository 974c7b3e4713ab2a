#include "platform/qt/application_error.h"

#include "platform/error_report.h"

#include <QMessageBox>

namespace kx {

void show_application_error(QWidget* parent, const QString& text) {
    QString shown = QString::fromStdString(application_error_text(text.toStdString()));
    QMessageBox::critical(parent, application_title, shown);
}

}  // namespace kx
