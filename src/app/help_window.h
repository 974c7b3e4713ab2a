#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

// The program's help window: shows the topics of the help file installed
// beside the program (one HTML page per help context number, a contents
// page, a keyword index and a page on using help).
//
// One help window serves the whole program, also while a modal dialog is up:
// a dialog that would block it takes it as its own companion window instead,
// so that its help can be read, scrolled and searched beside it. It first
// opens beside the window that owns it, and never keeps the program running
// once the other windows have closed.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Opens the topic of a help context number (menu items and controls carry them).
    void show_context(int context);
    // The contents page.
    void show_contents();
    // The keyword index with an empty search field.
    void show_search();
    // The page on using the help window.
    void show_how_to_use();

    // The folder the help pages are read from.
    static QString help_folder();

    // The page file of a help context number; an empty string when the
    // number has no topic of its own.
    static QString page_for_context(int context);

    // File names of the pages that are not topics of a context number.
    static QString contents_page() { return QStringLiteral("contents.html"); }
    static QString keyword_page() { return QStringLiteral("keywords.html"); }
    static QString how_to_use_page() { return QStringLiteral("using-help.html"); }

    // True while the search panel, not a page, fills the window.
    bool search_panel_shown() const;

protected:
    bool event(QEvent* event) override;
    // Arrow and page keys typed in the search field move through the keyword list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void go_back();
    void filter_keywords(const QString& text);
    void open_keyword(QListWidgetItem* item);
    void open_current_keyword();
    void update_buttons();

private:
    // Opens a page of the help folder: `reference` is a file name, with or
    // without an "#anchor".
    void open_page(const QString& reference);
    void show_browser();
    void bring_to_front();
    // Puts the window beside the one that owns it.
    void place();
    // Fills the keyword list from the links of the keyword index page.
    void load_keywords();

    QStackedWidget* stack_;
    QTextBrowser* browser_;
    QWidget* search_panel_;
    QLineEdit* search_field_;
    QListWidget* keyword_list_;
    QPushButton* back_button_;
    QPushButton* forward_button_;
    QPushButton* display_button_;
    bool placed_ = false;
};
