#pragma once

// The document commands' dialogs answered from a script, with a log of what
// they asked and the errors they showed.
#include "platform/qt/document_dialogs.h"

#include <QStringList>
#include <deque>

namespace kx::test {

class ScriptedDocumentDialogs : public DocumentDialogs {
public:
    std::optional<QString> open_file_name() override {
        asked << QStringLiteral("open");
        return take(open_answers);
    }
    std::optional<QString> save_file_name(const QString& title) override {
        asked << QStringLiteral("save:") + title;
        return take(save_answers);
    }
    Answer confirm(const QString& text) override {
        asked << text;
        if (confirm_answers.empty()) return Answer::cancel;
        Answer a = confirm_answers.front();
        confirm_answers.pop_front();
        return a;
    }
    void error(const QString& text) override { errors << text; }

    // The names the file dialogs answer with, in turn; none left is Cancel.
    std::deque<QString> open_answers, save_answers;
    std::deque<Answer> confirm_answers;
    QStringList asked, errors;

private:
    static std::optional<QString> take(std::deque<QString>& answers) {
        if (answers.empty()) return std::nullopt;
        QString name = answers.front();
        answers.pop_front();
        return name;
    }
};

}  // namespace kx::test
