#pragma once

#include <QString>
#include <optional>

class QWidget;

// The questions the document commands ask. The main window uses real
// dialogs; tests answer them.
class DocumentDialogs {
public:
    enum class Answer { yes, no, cancel };

    virtual ~DocumentDialogs() = default;
    // The open-file dialog; nothing when cancelled.
    virtual std::optional<QString> open_file_name() = 0;
    // The save-file dialog with `title`; nothing when cancelled.
    virtual std::optional<QString> save_file_name(const QString& title) = 0;
    // A confirmation box (question icon, Yes/No/Cancel) titled "Confirm".
    virtual Answer confirm(const QString& text) = 0;
    // The application's error box.
    virtual void error(const QString& text) = 0;
};

// The dialogs as the user sees them: the file dialogs with the default suffix
// "rtf" and the filter "All Files (*)", message boxes with the program's titles.
class QtDocumentDialogs : public DocumentDialogs {
public:
    explicit QtDocumentDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<QString> open_file_name() override;
    std::optional<QString> save_file_name(const QString& title) override;
    Answer confirm(const QString& text) override;
    void error(const QString& text) override;

private:
    QWidget* parent_;
};
