#include "app/help_commands.h"

#include "app/about_box.h"
#include "app/help_window.h"
#include "app/tips_dialog.h"

HelpWindow& HelpCommands::help_window() {
    if (!help_) help_ = new HelpWindow(&window_);
    return *help_;
}

// Also F1 in a modal dialog: the one help window stays usable beside it.
void HelpCommands::show_context(int context) { help_window().show_context(context); }

void HelpCommands::HelpContents() { help_window().show_contents(); }

void HelpCommands::HelpSearch() { help_window().show_search(); }

void HelpCommands::HelpHowToUse() { help_window().show_how_to_use(); }

void HelpCommands::Tips1Click() {
    TTipD tips(random_, tip_number_, &window_);
    tips.exec();
}

void HelpCommands::About1Click() {
    TAboutBox1 about(&window_);
    about.exec();
}
