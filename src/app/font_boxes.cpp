/*
 * Builds the toolbar's font-name list box and font-size spin box, both with the font help context
 * and with hints split as action hints are. The name list comes from the font database without
 * private families, reduced by typeface_names to one entry per typeface.
 */
#include "app/font_boxes.h"

#include "app/action_table.h"

#include "platform/qt/help_context.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

// The short part goes to the tooltip and the long part to the status bar, as with actions.
void set_hint(QWidget* box, const QString& hint) {
    box->setToolTip(short_hint(hint));
    box->setStatusTip(long_hint(hint));
    box->setProperty(help_context_property, help_context::font);
}

}  // namespace

QComboBox* make_font_name_box(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("FontName"));
    box->setEditable(false);
    box->setFixedWidth(150);
    box->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    set_hint(box, QStringLiteral("Font Name|Select font name"));

    QStringList families = QFontDatabase::families();
    // Faces the system keeps for itself are no choice for a document.
    families.removeIf([](const QString& family) { return QFontDatabase::isPrivateFamily(family); });
    const QStringList names = typeface_names(families);
    box->addItems(names);
    // Shows the first name; the editor keeps its own font until the user picks one.
    box->setCurrentIndex(names.isEmpty() ? -1 : 0);
    return box;
}

QStringList typeface_names(const QStringList& families) {
    // This removes a trailing " [maker]" suffix: "Nimbus Sans [urw]" becomes "Nimbus Sans".
    static const QRegularExpression foundry(QStringLiteral(" \\[[^][]*\\]$"));
    QStringList names;
    // The loop takes each family by value, so remove changes a copy and never the caller's list.
    for (QString family : families) names << family.remove(foundry);
    names.sort(Qt::CaseInsensitive);
    // Only exact duplicates are removed, so names that differ only in case both stay.
    names.removeDuplicates();
    return names;
}

QSpinBox* make_font_size_box(QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QStringLiteral("FontSize"));
    // The range includes 0, which FontSizeChange ignores.
    box->setRange(0, 100);
    box->setSingleStep(1);
    box->setValue(8);
    box->setWrapping(false);
    // Read-only text: only the arrows change the size.
    box->findChild<QLineEdit*>()->setReadOnly(true);
    box->setFont(QFont(QStringLiteral("Times New Roman"), 10));
    box->setFixedWidth(100);
    set_hint(box, QStringLiteral("Font Size|Select font size"));
    return box;
}
