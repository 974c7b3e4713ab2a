#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

// Makes `ok` the dialog's default button, closing it with accept, and returns
// a row that holds it centred.
QHBoxLayout* ok_button_row(QDialog* dialog, QPushButton* ok);
