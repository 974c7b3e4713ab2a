#include "app/print_commands.h"

#include "app/editor_document.h"

#include "platform/qt/application_error.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <memory>

PrintCommands::PrintCommands(const EditorDocument& document, QWidget& window) : document_(document), window_(window) {}

PrintCommands::~PrintCommands() = default;

QPrinter& PrintCommands::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void PrintCommands::Print1Click() {
    QPrintDialog dialog(&printer(), &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!print_document(document_, printer())) {
        const QString target =
            printer().outputFormat() == QPrinter::PdfFormat ? printer().outputFileName() : printer().printerName();
        kx::show_application_error(&window_, QStringLiteral("Cannot print to %1").arg(target));
    }
}

void PrintCommands::Prin1Click() {
    QPageSetupDialog dialog(&printer(), &window_);
    dialog.exec();
}

bool print_document(const EditorDocument& document, QPrinter& printer) {
    // The print queue shows at most 31 characters of the document name.
    printer.setDocName(document.name().left(31));
    QPainter painter;
    if (!painter.begin(&printer)) return false;

    // A copy laid out at the printer's resolution, the page area wide and cut
    // into pages the page area high; nothing is added around it.
    std::unique_ptr<QTextDocument> pages(document.text().clone());
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setDocumentMargin(0);
    const QSizeF page(printer.width(), printer.height());
    pages->setPageSize(page);

    QAbstractTextDocumentLayout::PaintContext context;
    // Text in the automatic colour is black on paper, whatever the screen's colours.
    context.palette.setColor(QPalette::Text, Qt::black);
    const int count = std::max(1, pages->pageCount());
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !printer.newPage()) return false;
        const QRectF shown(QPointF(0, index * page.height()), page);
        painter.save();
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        context.clip = shown;
        pages->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}
