// The texts a user reads about the programs agree with each other and with
// the programs: the security limits in the same words everywhere, the manual
// page and the completion knowing every sub-command and option, and the
// desktop entry naming the program by its title.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string source_dir = KX_SOURCE_DIR;

// The statement of the security limits, sentence by sentence.
const std::vector<std::string> security_limits = {
    "The password block holds the codes of the phrase's characters under a public table, so anyone who knows the "
    "format reads the phrase back from a message and decrypts it.",
    "A long phrase does not change that.",
    "The erase number counts only wrong phrases tried with this program on the machine that keeps the register of "
    "erased messages.",
    "It cannot stop anyone who reads the phrase from a copy, and deleting the register resets every count.",
    "Changing a few bytes of a message's identity line gives it a new identity, whose count starts afresh.",
    "The cipher is this program's own design, not a reviewed standard such as AES, and its random numbers come from "
    "a simple generator seeded from the time of day.",
    "An e-mail message shows the size of its text: four characters for each character.",
    "Erase overwrites a file once with zeros and deletes it.",
    "On SSDs, on copy-on-write file systems and in backups or snapshots, old copies of the data may survive.",
    "KX-TRUX keeps a message from casual readers only.",
    "For anything that must stay secret, use a reviewed tool such as GnuPG or age.",
};

std::string read_source(const std::string& relative) {
    std::ifstream file(source_dir + "/" + relative, std::ios::binary);
    EXPECT_TRUE(file.good()) << relative;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Standard output of a shell command.
std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk{};
        while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), got);
        ::pclose(pipe);
    }
    return out;
}

std::string cli_help(const std::string& topic = "") {
    return output_of(std::string("'") + KX_CLI_PATH + "' " + (topic.empty() ? "" : topic + " ") + "--help");
}

std::string collapse_spaces(const std::string& text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// A manual page's source with the escapes that stand for plain characters resolved.
std::string man_unescaped(std::string text) {
    for (const auto& [escape, plain] : std::vector<std::pair<std::string, std::string>>{
             {"\\-", "-"}, {"\\(lq", "\""}, {"\\(rq", "\""}, {"\\(aq", "'"}, {"\\&", ""}, {"\\fB", ""},
             {"\\fI", ""}, {"\\fR", ""}, {"\\fP", ""}, {"\\e", "\\"}}) {
        for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape, at + plain.size()))
            text.replace(at, escape.size(), plain);
    }
    return text;
}

// What a reader of the manual page sees as running text: request lines dropped.
std::string man_text(const std::string& source) {
    return collapse_spaces(man_unescaped(std::regex_replace(source, std::regex("(^|\n)\\.[^\n]*"), "\n")));
}

std::string html_text(const std::string& source) {
    std::string text = std::regex_replace(source, std::regex("<[^>]*>"), " ");
    for (const auto& [entity, plain] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}})
        text = std::regex_replace(text, std::regex(entity), plain);
    // A link at the start of a sentence leaves a blank before the word.
    return collapse_spaces(std::regex_replace(collapse_spaces(text), std::regex("^ | $"), ""));
}

// The long options (--name) a text mentions.
std::set<std::string> long_options(const std::string& text) {
    std::set<std::string> found;
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

struct Document {
    std::string name;
    std::string text;
};

std::vector<Document> documents_stating_the_limits() {
    return {
        {"README.md", collapse_spaces(read_source("README.md"))},
        {"help page protection.html", html_text(read_source("src/app/help/protection.html"))},
        {"manual page kx-trux(1)", man_text(read_source("data/man/kx-trux.1"))},
        {"manual page kx-trux-cli(1)", man_text(read_source("data/man/kx-trux-cli.1"))},
        {"kx-trux-cli --help", collapse_spaces(cli_help())},
    };
}

TEST(SecurityLimits, AreStatedInTheSameWordsEverywhere) {
    for (const Document& document : documents_stating_the_limits()) {
        for (const std::string& sentence : security_limits)
            EXPECT_NE(document.text.find(sentence), std::string::npos) << document.name << " lacks: " << sentence;
        EXPECT_EQ(document.text.find("real protection"), std::string::npos) << document.name;
    }
}

const std::vector<std::string> sub_commands = {"encrypt", "decrypt", "analyze", "info", "erase"};
// The sub-commands this kx-trux-cli has help for (erase lands with its own help).
const std::vector<std::string> helped_sub_commands = {"encrypt", "decrypt", "analyze", "info", "erase"};

TEST(CliManualPage, NamesEverySubCommandOptionAndExitStatus) {
    const std::string page = man_unescaped(read_source("data/man/kx-trux-cli.1"));
    for (const std::string& sub : sub_commands)
        EXPECT_NE(page.find(".B kx-trux-cli " + sub), std::string::npos) << sub << " missing from the synopsis";
    std::set<std::string> options = long_options(cli_help());
    for (const std::string& sub : helped_sub_commands) options.merge(long_options(cli_help(sub)));
    const std::set<std::string> described = long_options(page);
    for (const std::string& option : options) EXPECT_TRUE(described.count(option)) << option;
    const std::string statuses = page.substr(page.find(".SH EXIT STATUS"));
    for (int status = 0; status <= 5; ++status)
        EXPECT_NE(statuses.find(".B " + std::to_string(status) + "\n"), std::string::npos) << status;
}

// Runs the installed completion function on a command line whose last word is being typed.
std::set<std::string> completions(const std::string& line) {
    const std::string script = "source '" + source_dir + "/data/completion/kx-trux-cli'; COMP_WORDS=(" + line +
                               "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _kx_trux_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
    std::istringstream lines(output_of("bash <<'KX_SCRIPT'\n" + script + "\nKX_SCRIPT\n"));
    std::set<std::string> words;
    for (std::string word; std::getline(lines, word);)
        if (!word.empty()) words.insert(word);
    return words;
}

TEST(CliCompletion, OffersEverySubCommandAndEachOneItsOptions) {
    const std::set<std::string> first = completions("kx-trux-cli ''");
    for (const std::string& sub : sub_commands) EXPECT_TRUE(first.count(sub)) << sub;
    EXPECT_TRUE(first.count("--help"));
    EXPECT_TRUE(first.count("--version"));
    for (const std::string& sub : helped_sub_commands) {
        std::set<std::string> expected = long_options(cli_help(sub));
        expected.insert({"--help", "--"});
        EXPECT_EQ(completions("kx-trux-cli " + sub + " --"), expected) << sub;
    }
    EXPECT_EQ(completions("kx-trux-cli encrypt --email --erase ''"),
              (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "U"}));
}

// The desktop names the program by the application's title, in menus, task
// bars and window switchers; the program's windows carry their own captions.
TEST(DesktopEntry, NamesTheProgramByTheApplicationTitle) {
    const std::string entry = read_source("data/kx-trux.desktop");
    EXPECT_NE(entry.find("\nName=KX-TRUX95NT v2.0\n"), std::string::npos);
}

}  // namespace
