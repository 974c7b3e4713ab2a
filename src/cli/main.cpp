// kx-trux-cli: encrypts, decrypts, analyses and examines KX-TRUX messages
// and erases files, from a terminal or a script, with the desktop program's
// engine, texts and register of erased messages.
#include "cli/commands.h"
#include "cli/options.h"

#include "platform/replacing_writer.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace kx::cli;
    std::string error;
    auto options = parse_options(argc - 1, argv + 1, error);
    if (!options) {
        std::fprintf(stderr, "kx-trux-cli: %s\nTry 'kx-trux-cli --help'.\n", error.c_str());
        return status::usage;
    }
    if (options->verb == Verb::help) {
        std::fputs(help_text(options->help_topic).c_str(), stdout);
        return status::done;
    }
    if (options->verb == Verb::version) {
        std::puts("kx-trux-cli 2.0");
        return status::done;
    }
    // Ctrl+C or a kill ends a job without leaving a partial output beside
    // the file it was to replace.
    kx::remove_unfinished_replacements_on_termination();
    return run_command(*options);
}
