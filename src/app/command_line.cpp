/*
 * Handles the program's arguments in two stages. answer_information_options scans raw argv for
 * help or version before Qt starts. parse_command_line then checks what Qt left, accepts at most
 * one file and makes it an absolute path. open_start_file queues the open so that it runs once the
 * event loop is going.
 */
#include "app/command_line.h"

#include "app/main_window.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>
#include <cstring>

namespace kx {
namespace {

const char* const help_text =
    "Usage: kx-trux [FILE]\n"
    "A rich-text editor with encryption tools. FILE, when given, is opened as\n"
    "File > Open opens it: rich text with its formatting, any other file as plain\n"
    "text. An e-mail message opens as its characters, which Screen Tools >\n"
    "Decrypt reads; a maximum message is decrypted with Tools > Decrypt.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "The standard Qt options (such as -platform NAME) are accepted too.\n"
    "kx-trux-cli runs the same encryption jobs from a shell; see kx-trux-cli(1).\n";

// A launcher may pass a file: URL instead of a path.
QString local_path_of(const QString& argument) {
    const QString path = argument.startsWith(QLatin1String("file:")) ? QUrl(argument).toLocalFile() : argument;
    // A relative name is resolved against the working directory.
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

}  // namespace

std::optional<int> answer_information_options(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // Arguments after "--" are files, so "kx-trux -- --help" prints no help.
        if (std::strcmp(argv[i], "--") == 0) break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(help_text, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("kx-trux 2.0");
            return 0;
        }
    }
    return std::nullopt;
}

CommandLine parse_command_line(const QStringList& arguments) {
    CommandLine result;
    QStringList files;
    bool only_files = false;
    // The first argument is the program itself and is skipped.
    for (const QString& argument : arguments.mid(1)) {
        if (!only_files && argument == QLatin1String("--")) {
            only_files = true;
        } else if (!only_files && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            // Parsing stops at the first unknown option, and no file is recorded.
            result.error = QStringLiteral("unknown option '%1'").arg(argument);
            return result;
        } else {
            files << argument;
        }
    }
    if (files.size() > 1) {
        result.error = QStringLiteral("one FILE at most");
    } else if (!files.isEmpty()) {
        result.file = local_path_of(files.first());
        if (result.file.isEmpty()) result.error = QStringLiteral("an empty FILE name");
    }
    return result;
}

void open_start_file(TLogoAppForm& window, const QString& path) {
    // The path is captured by value. Because the window is the call's context, the queued open is
    // dropped if the window is destroyed before the event loop runs it.
    QMetaObject::invokeMethod(&window, [&window, path] { window.open_file(path); }, Qt::QueuedConnection);
}

}  // namespace kx
