#include "app/print_commands.h"

#include "app/editor_document.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

PrintCommands::PrintCommands(const EditorDocument& document, QWidget& window) : document_(document), window_(window) {}

PrintCommands::~PrintCommands() = default;

QPrinter& PrintCommands::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void PrintCommands::Print1Click() {
    QPrintDialog dialog(&printer(), &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    print_document(document_, printer());
}

void PrintCommands::Prin1Click() {
    QPageSetupDialog dialog(&printer(), &window_);
    dialog.exec();
}

void print_document(const EditorDocument& document, QPrinter& printer) {
    // The print queue shows at most 31 characters of the document name.
    printer.setDocName(document.name().left(31));
    document.text().print(&printer);
}
