/*
 * Turns an OK button into a centred row that accepts the dialog, making it the default and at
 * least 75 pixels wide.
 */
#include "app/ok_button_row.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* ok_button_row(QDialog* dialog, QPushButton* ok) {
    ok->setDefault(true);
    ok->setMinimumWidth(75);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    return row;
}
