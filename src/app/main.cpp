// KX-TRUX 2.0: a rich-text editor with built-in encryption tools.
#include "app/application_identity.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/termination_signals.h"

#include "platform/qt/application_error.h"
#include "platform/scratch_folder.h"

#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <exception>

namespace {

// Reports an error no command handled in the application's error box and
// keeps the program running. The box stands over the window the user works
// in: the modal dialog, else the active window, else the main window.
class KxApplication : public QApplication {
public:
    using QApplication::QApplication;
    void set_main_window(QWidget* window) { main_window_ = window; }
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            QWidget* over = activeModalWidget();
            if (!over) over = activeWindow();
            if (!over) over = main_window_;
            kx::show_application_error(over, QString::fromStdString(error.what()));
        }
        return false;
    }

private:
    QPointer<QWidget> main_window_;
};

}  // namespace

int main(int argc, char** argv) {
    if (auto status = kx::answer_information_options(argc, argv)) return *status;
    KxApplication app(argc, argv);
    set_application_identity();
    const kx::CommandLine command_line = kx::parse_command_line(QApplication::arguments());
    if (!command_line.error.isEmpty()) {
        std::fprintf(stderr, "kx-trux: %s\nTry 'kx-trux --help'.\n", qUtf8Printable(command_line.error));
        return kx::usage_status;
    }
    // The end of a session, or a kill, ends the program through its normal way out.
    TerminationSignals termination;

    // The Screen Tools' scratch text of a run that was killed.
    kx::remove_stale_scratch_folders();

    Program program;
    TLogoAppForm& window = program.window();
    app.set_main_window(&window);
    QObject::connect(&termination, &TerminationSignals::received, &window, &TLogoAppForm::end_session);
    window.show();
    if (!command_line.file.isEmpty()) kx::open_start_file(window, command_line.file);
    return QApplication::exec();
}
