#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct ToolFlowState;

// The program's own file chooser: a name box, the folders of the current
// folder (moving in them changes the process's current folder), the files
// matching the filter, the places to start from and the filters. A double
// click on a file picks it and presses the action button. Its controls carry
// their designer names as object names.
class TEMAD : public QDialog {
    Q_OBJECT
public:
    explicit TEMAD(ToolFlowState& state, QWidget* parent = nullptr);

    // The caption of the action button (default "&Encrypt it").
    void set_action_caption(const QString& caption);
    // The name box's text, as typed or picked.
    QString name_text() const;

    // The places offered in the drive box: "/", the home folder and the
    // mounted volumes under /media, /mnt and /run/media.
    static QStringList drive_roots();

public slots:
    void Button1Click();
    void Button2Click();
    // Moves into a folder (relative to the current one) and refills the lists.
    void change_folder(const QString& folder);

private:
    void refill();
    void pick_file(const QString& name);
    QString mask() const;

    ToolFlowState& state_;
    QLineEdit* Edit1;  // name box
    QListWidget* DirectoryListBox1;
    QLabel* DirLabel;
    QListWidget* FileListBox1;
    QComboBox* DriveComboBox1;
    QComboBox* FilterComboBox1;
    QPushButton* Button1;  // action
    QPushButton* Button2;  // cancel
};
