// The Help menu: the help window, the tips and the About box.
#include "main_window.h"

#include "about_box.h"
#include "app_texts.h"
#include "help_window.h"
#include "tips_dialog.h"


void TLogoAppForm::open_help_context(int context) {
    help_window().show_context(context);
    help_window().show();
    help_window().raise();
}

void TLogoAppForm::HelpContents() {
    help_window().show_contents();
    help_window().show();
    help_window().raise();
}

void TLogoAppForm::HelpSearch() {
    help_window().show_search();
    help_window().show();
    help_window().raise();
}

void TLogoAppForm::HelpHowToUse() {
    help_window().show_how_to_use();
    help_window().show();
    help_window().raise();
}

void TLogoAppForm::Tips1Click() {
    TTipD tips(random_, tip_number_, this);
    tips.exec();
}

void TLogoAppForm::About1Click() {
    TAboutBox1 about(this);
    about.exec();
}
