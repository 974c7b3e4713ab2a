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

// Prints the whole document as a job named after it: laid out page after page
// over the printer's page area, the document alone (no page numbers, no
// margins beyond the printer's). An empty document prints one empty page.
// False when the printer or the output file could not be written.
bool print_document(const EditorDocument& document, QPrinter& printer);
