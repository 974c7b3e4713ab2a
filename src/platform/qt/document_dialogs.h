#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace document_text {
inline const QString overwrite = QStringLiteral("OK to overwrite %1");
}  // namespace document_text

// The questions the commands that open and save documents ask. The program
// uses real dialogs; tests answer them.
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

// The file a Save As writes: the save-file dialog with `title`, then, for a
// file that exists, the question "OK to overwrite ...". Nothing when the user
// cancels the dialog or answers anything but Yes.
std::optional<QString> choose_file_to_write(DocumentDialogs& dialogs, const QString& title);

// Runs `step`, a load or save of the editor's document; a DocumentError it
// throws goes to the error box. False after such an error.
bool reporting_document_errors(DocumentDialogs& dialogs, const std::function<void()>& step);
