#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ToolFlowState;

// The password dialog: the password or phrase (at most 40 characters), "Hide
// Password", the erase number (one character; hidden for a decryption) and
// the name of the file concerned. Its controls carry their designer names as
// object names.
class TPassDLG : public QDialog {
    Q_OBJECT
public:
    explicit TPassDLG(ToolFlowState& state, QWidget* parent = nullptr);

    // Hides the erase number box and its two labels.
    void hide_erase_number();
    void set_file_name(const QString& name);

    // What the user typed.
    QString typed_password() const;
    QString typed_erase_number() const;

public slots:
    void CheckBox1Click();
    void OKBtnClick();
    void CancelBtnClick();

private:
    ToolFlowState& state_;
    QLineEdit* Password;
    QCheckBox* CheckBox1;
    QLineEdit* EraseNumber;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QLineEdit* FileName;
    QLabel* Label1;  // "FileName"
    QLabel* Label2;  // above the password box
    QLabel* Label3;  // "Enter Auto erase number"
    QLabel* Label4;  // "Enter 1 through 9 or U for unlimted trys"
};
