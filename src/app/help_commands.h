#pragma once

#include <QPointer>

namespace kx {
class Random;
}
class HelpWindow;
class QWidget;

// The Help menu: the help window's contents, keyword search and page on
// using help, the tips and the About box; and the one way to a help topic,
// which F1 takes too.
class HelpCommands {
public:
    // `random` is the program's generator (the tips draw from it); the
    // dialogs open over `window`.
    HelpCommands(kx::Random& random, QWidget& window) : random_(random), window_(window) {}

    void HelpContents();
    void HelpSearch();
    void HelpHowToUse();
    void Tips1Click();
    void About1Click();

    // Opens the topic of a help context number.
    void show_context(int context);

private:
    // The help window of the main window, made at its first use.
    HelpWindow& help_window();

    kx::Random& random_;
    QWidget& window_;
    // The tip shown last, kept from one showing of the tips to the next.
    int tip_number_ = 1;
    QPointer<HelpWindow> help_;
};
