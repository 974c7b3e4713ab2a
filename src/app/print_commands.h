#pragma once

#include <memory>

class EditorDocument;
class QPrinter;
class QWidget;

// File > Print and Printer Setup, which share one printer and its settings
// for the whole run.
class PrintCommands {
public:
    // The print dialogs open over `window`.
    PrintCommands(const EditorDocument& document, QWidget& window);
    ~PrintCommands();

    void Print1Click();
    void Prin1Click();

private:
    QPrinter& printer();

    const EditorDocument& document_;
    QWidget& window_;
    std::unique_ptr<QPrinter> printer_;
};

// Lays the whole document out on the printer's pages, as a job named after
// the document.
void print_document(const EditorDocument& document, QPrinter& printer);
