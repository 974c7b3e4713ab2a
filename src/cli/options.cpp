/*
 * Turns the arguments after the program name into an Options value and builds the help texts.
 * parse_options reads the first argument as help, --version or a sub-command. It then scans the
 * rest once, sorting each into an operand or an option that sub-command accepts. Last it checks
 * the combination: a phrase file only for encrypt and decrypt, a mode for encrypt, at least one
 * file for erase, and exactly one or two operands otherwise. help_text picks a sub-command's usage
 * by name and falls back to the program's whole text, with its exit statuses and security limits.
 */
#include "cli/options.h"

#include <vector>

namespace kx::cli {
namespace {

const char* const program = "kx-trux-cli";

// The same limits, in the same words, as the README, the desktop program's
// help page on protection and the manual pages.
const char* const security_limits =
    "Security limits:\n"
    "- The password block holds the codes of the phrase's characters under a public\n"
    "  table, so anyone who knows the format reads the phrase back from a message and\n"
    "  decrypts it. A long phrase does not change that.\n"
    "- The erase number counts only wrong phrases tried with this program on the\n"
    "  machine that keeps the register of erased messages. It cannot stop anyone who\n"
    "  reads the phrase from a copy, and deleting the register resets every count.\n"
    "  Changing a few bytes of a message's identity line gives it a new identity,\n"
    "  whose count starts afresh.\n"
    "- The cipher is this program's own design, not a reviewed standard such as AES,\n"
    "  and its random numbers come from a simple generator seeded from the time of day.\n"
    "- An e-mail message shows the size of its text: four characters for each\n"
    "  character.\n"
    "- Erase overwrites a file once with zeros and deletes it. On SSDs, on\n"
    "  copy-on-write file systems and in backups or snapshots, old copies of the data\n"
    "  may survive.\n"
    "- KX-TRUX keeps a message from casual readers only. For anything that must stay\n"
    "  secret, use a reviewed tool such as GnuPG or age.\n";

// Maps only the five sub-commands a user may name; help and version are caught before this is
// called.
std::optional<Verb> verb_named(const std::string& name) {
    if (name == "encrypt") return Verb::encrypt;
    if (name == "decrypt") return Verb::decrypt;
    if (name == "analyze") return Verb::analyze;
    if (name == "info") return Verb::info;
    if (name == "erase") return Verb::erase;
    return std::nullopt;
}

// Encrypt and decrypt need INPUT and OUTPUT, analyze and info only INPUT; erase also gets 1 here,
// but parse_options checks its operands separately.
std::size_t operands_of(Verb verb) { return verb == Verb::encrypt || verb == Verb::decrypt ? 2 : 1; }

bool takes_phrase(Verb verb) { return verb == Verb::encrypt || verb == Verb::decrypt; }

// Accepts exactly one character, 1 through 9 or U in either case: "7" and "u" pass, while "10",
// "0" and "" fail.
bool valid_erase(const std::string& value) {
    return value.size() == 1 && ((value[0] >= '1' && value[0] <= '9') || value[0] == 'U' || value[0] == 'u');
}

}  // namespace

std::optional<Options> parse_options(int argc, const char* const* argv, std::string& error) {
    Options options;
    std::vector<std::string> args(argv, argv + argc);
    // With no arguments at all there is no sub-command to run.
    if (args.empty()) {
        error = "missing sub-command";
        return std::nullopt;
    }
    // Help asked for first takes the next argument, if any, as its topic and ignores the rest:
    // "help encrypt x" shows encrypt's help.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        options.verb = Verb::help;
        if (args.size() > 1) options.help_topic = args[1];
        return options;
    }
    if (args[0] == "--version") {
        options.verb = Verb::version;
        return options;
    }
    auto verb = verb_named(args[0]);
    if (!verb) {
        error = "unknown sub-command '" + args[0] + "'";
        return std::nullopt;
    }
    options.verb = *verb;

    // Operands are gathered first and placed at the end, because erase takes a list while the
    // other sub-commands take a fixed count.
    std::vector<std::string> operands;
    // Set by --; from then on every argument, even one starting with -, is an operand.
    bool only_operands = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value by moving i forward, so the loop skips it.
        // When the option is last it sets the error and returns none, and the caller returns at
        // once.
        auto value = [&](const std::string& name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        // A lone '-' or an empty argument counts as an operand, not an option, so it reaches the
        // operand checks below.
        if (only_operands || arg == "-" || arg.empty() || arg[0] != '-') {
            operands.push_back(arg);
        } else if (arg == "--") {
            only_operands = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help after a sub-command shows that sub-command's help and drops everything else on
            // the line: "encrypt --help" gives topic "encrypt".
            options.help_topic = args[0];
            options.verb = Verb::help;
            return options;
        } else if (arg == "--phrase-file") {
            auto file = value(arg);
            if (!file) return std::nullopt;
            options.phrase_file = *file;
        } else if (arg == "--email" && options.verb == Verb::encrypt) {
            options.mode = 'E';
        } else if (arg == "--maximum" && options.verb == Verb::encrypt) {
            options.mode = 'M';
        } else if (arg == "--yes" && options.verb == Verb::erase) {
            options.yes = true;
        } else if (arg == "--erase" && options.verb == Verb::encrypt) {
            auto erase = value(arg);
            if (!erase) return std::nullopt;
            if (!valid_erase(*erase)) {
                error = "--erase takes 1 through 9 or U";
                return std::nullopt;
            }
            // A lowercase u is stored as 'U', so later code sees only '1' to '9' or 'U'.
            options.erase = (*erase)[0] == 'u' ? 'U' : (*erase)[0];
        } else {
            error = "unknown option '" + arg + "' for " + args[0];
            return std::nullopt;
        }
    }
    // Checked after the loop, so --phrase-file may come anywhere among the arguments; analyze,
    // info and erase reject it.
    if (options.phrase_file && !takes_phrase(options.verb)) {
        error = args[0] + " takes no phrase";
        return std::nullopt;
    }
    // A mode of ' ' is the default and remains only when neither --email nor --maximum was given.
    if (options.verb == Verb::encrypt && options.mode == ' ') {
        error = "encrypt needs --email or --maximum";
        return std::nullopt;
    }
    // Erase keeps every operand, in order, as its file list and leaves input and output empty.
    if (options.verb == Verb::erase) {
        if (operands.empty()) {
            error = "erase takes one FILE or more";
            return std::nullopt;
        }
        options.files = operands;
        return options;
    }
    // For encrypt, two operands such as "letter.txt letter.kx" become input and output; one or
    // three is a usage error naming what is needed.
    if (operands.size() != operands_of(options.verb)) {
        error = args[0] + (operands_of(options.verb) == 2 ? " takes INPUT and OUTPUT" : " takes INPUT");
        return std::nullopt;
    }
    options.input = operands[0];
    if (operands.size() > 1) options.output = operands[1];
    return options;
}

// Any topic other than the five sub-commands, "" included, falls through to the program's whole
// text.
std::string help_text(const std::string& topic) {
    // Shared by encrypt and decrypt, the two sub-commands that take a phrase.
    const std::string phrase =
        "  --phrase-file FILE  read the phrase from the first line of FILE ('-': standard input);\n"
        "                      without it the phrase is asked at the terminal\n";
    if (topic == "encrypt")
        return std::string("Usage: ") + program + " encrypt --email|--maximum [--erase 1..9|U] [--phrase-file FILE] INPUT OUTPUT\n"
               "Encrypts INPUT into the message OUTPUT; name it with .kx (letter.txt -> letter.kx),\n"
               "which desktops know as a KX-TRUX encrypted message.\n"
               "  --email     e-mail message of printable characters (400,000 patterns); text files only\n"
               "  --maximum   maximum encryption (4.7 million patterns); any file\n"
               "  --erase N   wrong phrases the receiver may try: 1 through 9, or U for unlimited (default U)\n" +
               phrase + "The phrase has 7 to 40 characters; it is asked twice at the terminal.\n";
    if (topic == "decrypt")
        return std::string("Usage: ") + program + " decrypt [--phrase-file FILE] INPUT OUTPUT\n"
               "Examines the message INPUT, then decrypts it into OUTPUT. A wrong phrase counts\n"
               "against the message's tries on this machine; after the last one the message is erased.\n" +
               phrase;
    if (topic == "analyze")
        return std::string("Usage: ") + program + " analyze INPUT\n"
               "Counts the repeated patterns of the message INPUT and reports how exposed it is.\n"
               "Exits with status 5 when it warns that too many patterns repeat.\n";
    if (topic == "erase")
        return std::string("Usage: ") + program + " erase [--yes] FILE...\n"
               "Erases each FILE for good, as Tools > Erase does: overwrites it with zeros, cuts it\n"
               "to nothing and deletes it. A symbolic link, a folder, a FIFO, a socket or a device\n"
               "is refused and left as it is.\n"
               "  --yes   erase without asking; without it the question is asked at the terminal for\n"
               "          each FILE (a file answered no is kept), and without a terminal nothing is erased\n";
    if (topic == "info")
        return std::string("Usage: ") + program + " info INPUT\n"
               "Tells the kind of the message INPUT, its erase number and the tries left on this\n"
               "machine, without registering the message or changing anything.\n";
    // Only this text lists the exit statuses, whose numbers match the status constants of
    // commands.h, and the security limits.
    return std::string("Usage: ") + program + " SUB-COMMAND [OPTIONS] FILES\n"
           "Encrypts and decrypts files as KX-TRUX messages (named *.kx, for example\n"
           "letter.kx), and erases files for good.\n\n"
           "Sub-commands:\n"
           "  encrypt   encrypt a file (--email or --maximum)\n"
           "  decrypt   decrypt a message\n"
           "  analyze   report the repeated patterns of a message\n"
           "  info      tell what an examination of a message would say\n"
           "  erase     erase files for good\n\n"
           "'" + program + " SUB-COMMAND --help' tells more; '" + program + " --version' the version.\n\n"
           "Exit status: 0 done; 1 wrong phrase; 2 usage error; 3 refused (not a message, tampered,\n"
           "erased, no tries left, a check before the job failed); 4 input/output error;\n"
           "5 analyze warned that too many patterns repeat.\n\n" +
           security_limits;
}

}  // namespace kx::cli
