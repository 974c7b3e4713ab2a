/*
 * Shows an error box whose text gets its closing full stop from application_error_text, with the
 * text passed through std::string to get there.
 */
#include "platform/qt/application_error.h"

#include "platform/error_report.h"

#include "platform/qt/centred_message_box.h"

namespace kx {

void show_application_error(QWidget* parent, const QString& text) {
    QString shown = QString::fromStdString(application_error_text(text.toStdString()));
    show_box(parent, QMessageBox::Critical, application_title, shown);
}

}  // namespace kx
