/*
 * Adapts the ToolDialogs interface to Qt. Each call opens the matching dialog or message box over
 * the widget given at construction. Every dialog gets that widget as its parent, and this class
 * keeps it only as a pointer, without deleting it.
 */
#pragma once

#include "tools/tool_dialogs.h"

class QWidget;

// The Tools dialogs as real windows over `parent`.
class QtToolDialogs : public ToolDialogs {
public:
    explicit QtToolDialogs(QWidget* parent) : parent_(parent) {}

    QString choose_file(ToolFlowState& state, const QString& title, const QString& action_caption) override;
    void ask_password(ToolFlowState& state, const QString& title, const QString& file_name, bool decrypting) override;
    void show_information(ToolFlowState& state, const QString& text) override;
    bool run_job(const JobDialogTexts& texts, const std::function<void(kx::JobView&)>& job,
                 const std::function<void(kx::JobView&)>& prepare) override;
    void warning(const QString& text) override;
    void information(const QString& text) override;
    bool ask_yes_no(const QString& text) override;
    void error(const QString& text) override;

private:
    QWidget* parent_;
};
