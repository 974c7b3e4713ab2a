#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;

// One of the six fixed-text help panels of the tools.
class HelpPanel : public QDialog {
    Q_OBJECT
public:
    HelpPanel(const QString& caption, const QStringList& lines, QWidget* parent = nullptr);

    // The panel's text lines (empty lines included), top to bottom.
    QStringList lines() const;

    // The least height of the text panel "text_panel"; the OK button sits below it.
    void set_panel_height(int height);

    static constexpr int default_panel_height = 105;

private:
    QFrame* text_panel_;
    QList<QLabel*> line_labels_;
    QPushButton* ok_button_;
};

// The six panels, created at start-up in this order.
struct HelpPanels {
    HelpPanel* email;        // "Help E-mail encryption"
    HelpPanel* decrypt;      // "Help Decrypt"
    HelpPanel* maximum;      // "Help Maxmium Encryption"
    HelpPanel* analyze;      // "Help Analyze "
    HelpPanel* erase;        // "Help Erase a file"
    HelpPanel* save;         // "Help Encryption Save or Save as"
};
HelpPanels create_help_panels(QWidget* parent);
