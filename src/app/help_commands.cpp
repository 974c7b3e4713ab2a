// The Help menu: the help window, the tips and the About box.
#include "app/main_window.h"

#include "app/about_box.h"
#include "app/app_texts.h"
#include "app/help_window.h"
#include "app/tips_dialog.h"

#include <QApplication>

void TLogoAppForm::open_help_context(int context) {
    // F1 in a modal dialog: the dialog blocks every window but its own, so
    // the topic opens in a help window of the dialog's, gone with it.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        auto* help = new HelpWindow(dialog);
        help->setAttribute(Qt::WA_DeleteOnClose);
        help->show_context(context);
        return;
    }
    help_window().show_context(context);
}

void TLogoAppForm::HelpContents() {
    help_window().show_contents();
}

void TLogoAppForm::HelpSearch() {
    help_window().show_search();
}

void TLogoAppForm::HelpHowToUse() {
    help_window().show_how_to_use();
}

void TLogoAppForm::Tips1Click() {
    TTipD tips(random_, tip_number_, this);
    tips.exec();
}

void TLogoAppForm::About1Click() {
    TAboutBox1 about(this);
    about.exec();
}
