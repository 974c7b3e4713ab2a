#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kx::cli {

enum class Verb { encrypt, decrypt, analyze, info, erase, help, version };

// What the command line asks for.
struct Options {
    Verb verb = Verb::help;
    char mode = ' ';              // 'E' (--email) or 'M' (--maximum) for encrypt
    char erase = 'U';             // --erase: '1'..'9' or 'U'
    std::optional<std::string> phrase_file;  // --phrase-file; "-" is standard input
    bool yes = false;             // --yes for erase: no question asked
    std::string input;
    std::string output;
    std::vector<std::string> files;  // the files erase takes
    std::string help_topic;       // the sub-command whose help was asked for
};

// Parses the arguments after the program name. On a usage error returns
// nothing and puts the reason in `error`.
std::optional<Options> parse_options(int argc, const char* const* argv, std::string& error);

// The help text of a sub-command ("" for the program as a whole).
std::string help_text(const std::string& topic);

}  // namespace kx::cli
