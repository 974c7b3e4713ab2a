/*
 * A file-picking dialog built on the process's current directory. Choosing a drive root or folder
 * calls QDir::setCurrent, and refill() then rebuilds the folder list, the file list for the chosen
 * mask, and the name box. Clicking a file copies its name into Edit1, and a double click also
 * presses Button1. Button1 and Button2 record 'Y' or 'N' in the shared state's chooser_ok before
 * closing. name_text() gives the name left in the box.
 */
#include "tools/file_chooser.h"

#include "tools/named_control.h"
#include "tools/tool_flow_state.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

struct Filter {
    const char* text;
    const char* mask;
};
// Masks follow the order of the filter box's entries; "*" lists every file.
constexpr Filter filters[] = {{"Text files (*.txt)", "*.txt"}, {"Rich text files (*.rtf)", "*.rtf"}, {"All files (*.*)", "*"}};

}  // namespace

QStringList TEMAD::drive_roots() {
    // The root and home folders come first; removeDuplicates() drops any of them also found below.
    QStringList roots{QStringLiteral("/"), QDir::homePath()};
    // A base folder that does not exist lists no entries and adds nothing.
    for (const QString& base : {QStringLiteral("/media"), QStringLiteral("/mnt"), QStringLiteral("/run/media")}) {
        QDir dir(base);
        for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QDir inner(dir.filePath(entry));
            // /media/<user>/<volume> and /run/media/<user>/<volume> hold volumes one level down.
            const QStringList volumes = inner.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            // A /media or /run/media entry with subfolders adds each of them, so /media/u/DISK is
            // added rather than /media/u. An entry of /mnt, or one without subfolders, is added
            // itself.
            if (base != QLatin1String("/mnt") && !volumes.isEmpty()) {
                for (const QString& volume : volumes) roots << inner.filePath(volume);
            } else {
                roots << inner.path();
            }
        }
    }
    roots.removeDuplicates();
    return roots;
}

TEMAD::TEMAD(ToolFlowState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("E-mail Encrypt a file 400,000 patterns"));

    auto* name_label = new QLabel(QStringLiteral("File Name ->"), this);
    QFont bold = name_label->font();
    bold.setBold(true);
    name_label->setFont(bold);
    name_label->setStyleSheet(QStringLiteral("color: navy"));
    Edit1 = named(new QLineEdit(QStringLiteral("*.txt"), this), "Edit1");
    DirLabel = named(new QLabel(this), "DirLabel");
    DirectoryListBox1 = named(new QListWidget(this), "DirectoryListBox1");
    FileListBox1 = named(new QListWidget(this), "FileListBox1");
    DriveComboBox1 = named(new QComboBox(this), "DriveComboBox1");
    DriveComboBox1->addItems(drive_roots());
    FilterComboBox1 = named(new QComboBox(this), "FilterComboBox1");
    for (const Filter& filter : filters) FilterComboBox1->addItem(QString::fromLatin1(filter.text));
    FilterComboBox1->setCurrentIndex(0);
    Button1 = named(new QPushButton(QStringLiteral("&Encrypt it"), this), "Button1");
    Button1->setDefault(true);
    Button2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Button2");
    auto* maker = new QLabel(QStringLiteral("KX-TRUX 2.0 for Linux"), this);
    maker->setFont(bold);

    auto* grid = new QGridLayout(this);
    grid->addWidget(name_label, 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 2);
    grid->addWidget(DirLabel, 1, 1, 1, 2);
    grid->addWidget(FileListBox1, 2, 0, 1, 1);
    grid->addWidget(DirectoryListBox1, 2, 1, 1, 2);
    grid->addWidget(FilterComboBox1, 3, 0);
    grid->addWidget(DriveComboBox1, 3, 1, 1, 2);
    grid->addWidget(maker, 4, 0);
    grid->addWidget(Button1, 4, 1);
    grid->addWidget(Button2, 4, 2);

    connect(Button1, &QPushButton::clicked, this, &TEMAD::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TEMAD::Button2Click);
    connect(DirectoryListBox1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { change_folder(item->text()); });
    connect(FileListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick_file(item->text()); });
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        pick_file(item->text());
        Button1->click();
    });
    // Drive entries are absolute paths, while folder items are names that setCurrent resolves
    // against the current directory.
    connect(DriveComboBox1, &QComboBox::activated, this, [this](int index) { change_folder(DriveComboBox1->itemText(index)); });
    connect(FilterComboBox1, &QComboBox::activated, this, [this] { refill(); });

    // Fills the lists from the current directory as the dialog opens.
    refill();
    Edit1->setFocus();
}

void TEMAD::set_action_caption(const QString& caption) { Button1->setText(caption); }

QString TEMAD::name_text() const { return Edit1->text(); }

void TEMAD::pick_file(const QString& name) { Edit1->setText(name); }

QString TEMAD::mask() const {
    int index = FilterComboBox1->currentIndex();
    // currentIndex() is -1 when nothing is selected, and the first filter is used then.
    return QString::fromLatin1(filters[index < 0 ? 0 : index].mask);
}

void TEMAD::change_folder(const QString& folder) {
    // A folder that cannot be entered leaves the directory and lists as they were.
    if (QDir::setCurrent(folder)) refill();
}

// Refilled with no file picked, the name box shows the mask, selected.
void TEMAD::refill() {
    QDir here = QDir::current();
    DirLabel->setText(here.absolutePath());
    DirectoryListBox1->clear();
    // NoDot drops . but keeps .., so the list always offers the way up.
    QStringList folders = here.entryList(QDir::Dirs | QDir::NoDot, QDir::Name);
    DirectoryListBox1->addItems(folders);
    FileListBox1->clear();
    FileListBox1->addItems(here.entryList({mask()}, QDir::Files, QDir::Name));
    Edit1->setText(mask());
    // Selected so that typing a name replaces the mask.
    Edit1->selectAll();
}

void TEMAD::Button1Click() {
    // Set before accept() so the answer is in the shared state when the dialog closes.
    state_.chooser_ok = 'Y';
    accept();
}

void TEMAD::Button2Click() {
    state_.chooser_ok = 'N';
    reject();
}
