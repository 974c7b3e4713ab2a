#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TLogoAppForm;

// The desktop program's command line: `kx-trux [FILE]`, as a file manager or
// the desktop entry (`Exec=kx-trux %f`) starts it.
namespace kx {

// Exit status of a command line the program does not understand.
inline constexpr int usage_status = 2;

// --help and --version, answered before Qt starts a window system, so that
// they work on a terminal without a display. Returns the exit status when
// one of them was asked for (its text already printed), else nothing.
std::optional<int> answer_information_options(int argc, const char* const* argv);

// What the rest of the command line asks for, after Qt took its own options
// out: the file to open (a full path; empty for none) or a usage error.
struct CommandLine {
    QString file;
    QString error;
};
CommandLine parse_command_line(const QStringList& arguments);

// Opens the command line's file in `window` as File > Open opens a chosen
// file, once the event loop runs: a file that cannot be opened is reported
// in the program's error box and the editor stays empty.
void open_start_file(TLogoAppForm& window, const QString& path);

}  // namespace kx
