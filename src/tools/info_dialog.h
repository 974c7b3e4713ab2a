#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
struct ToolFlowState;

// "Decryption informantion": the verdict of an examination, with OK to let
// the decryption go ahead and Cancel to stop it. The memo is as tall as the
// longest verdict needs in its font, so every verdict shows whole. Its
// controls carry their designer names as object names.
class TDecInfo : public QDialog {
    Q_OBJECT
public:
    explicit TDecInfo(ToolFlowState& state, QWidget* parent = nullptr);

    void show_info_text(const QString& text);

    // Every text the memo shows: the examination's verdicts and the counts of
    // a wrong phrase.
    static QStringList memo_texts();

    // Cancel, Esc and the title bar's close all stop the decryption.
    void reject() override;

public slots:
    void Button2Click();

private:
    ToolFlowState& state_;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    QPushButton* Button2;
};
