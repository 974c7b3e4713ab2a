// KX-TRUX 2.0: a rich-text editor with built-in encryption tools.
#include "app_texts.h"
#include "platform/qt/application_error.h"
#include "main_window.h"
#include "termination_signals.h"

#include "engine/random.h"
#include "platform/scratch_folder.h"

#include <QApplication>
#include <exception>

namespace {

// Reports an error no command handled in the application's error box and
// keeps the program running.
class KxApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            kx::show_application_error(activeWindow(), QString::fromStdString(error.what()));
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    KxApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kx-trux"));
    QApplication::setApplicationDisplayName(kx::application_title);
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    // The end of a session, or a kill, ends the program through its normal way out.
    TerminationSignals termination;

    // The Screen Tools' scratch text of a run that was killed.
    kx::remove_stale_scratch_folders();

    kx::Random random;
    TLogoAppForm window(random);
    QObject::connect(&termination, &TerminationSignals::received, &window, &TLogoAppForm::end_session);
    window.show();
    return QApplication::exec();
}
