/*
 * Maps RTF control-word names to what the reader does with them, through one hash table built on
 * the first lookup and kept for the life of the program. The keys are string_views of string
 * literals, so they stay valid as long as the table does. A name that is not in the table gives
 * nullptr, which the reader ignores.
 */
#include "richtext/rtf_control_words.h"

#include <unordered_map>

namespace kx::rtf {
namespace {

std::unordered_map<std::string_view, WordInfo> make_table() {
    std::unordered_map<std::string_view, WordInfo> t;
    // These words open a group whose text goes into its own table or, for a footnote, stays out of
    // the document body.
    t["fonttbl"] = {Word::font_table};
    t["colortbl"] = {Word::colour_table};
    t["stylesheet"] = {Word::stylesheet};
    t["footnote"] = {Word::footnote};
    // Groups that hold no text of the document body. Fields keep their
    // result (\fldrslt) and objects theirs (\result); list numbers written
    // for readers without lists (\listtext, \pntext) are text; a nested
    // table's cells are read where they are, so the copy written for
    // readers without nested tables (\nonesttables) is not.
    for (std::string_view skipped :
         {"info",       "pict",       "header",      "headerl",    "headerr",     "headerf",
          "footer",     "footerl",    "footerr",     "footerf",    "nonesttables",
          "annotation", "atnid",      "atnauthor",   "atntime",    "atnref",      "atndate",
          "fldinst",    "xe",         "tc",          "tcn",        "txe",         "rxe",
          "bkmkstart",  "bkmkend",    "shp",         "shpinst",    "shprslt",     "nonshppict",
          "do",         "objdata",    "objclass",    "objname",    "listtable",   "listoverridetable",
          "revtbl",     "rsidtbl",    "filetbl",     "generator",  "template",    "docvar",
          "userprops",  "private",    "themedata",   "colorschememapping",        "latentstyles",
          "datastore",  "xmlnstbl",   "mmathPr",     "fchars",     "lchars",      "ftnsep",
          "ftnsepc",    "ftncn",      "aftnsep",     "aftnsepc",   "aftncn",      "pgdsctbl",
          "pn",         "pnseclvl",   "falt",        "panose",     "fontemb",     "fontfile",
          "listpicture", "picprop",   "blipuid",     "datafield",  "formfield",   "passwordhash",
          "author",     "operator",   "title",       "subject",    "keywords",    "comment",
          "doccomm",    "company",    "category",    "hlinkbase",  "buptim",      "creatim",
          "revtim",     "printim",    "ud",          "wgrffmtfilter", "mhtmltag",  "htmltag"})
        t[skipped] = {Word::skip_group};
    // Document settings: the character set, the code page given by \ansicpgN, and the default font
    // given by \deffN.
    t["ansi"] = {Word::ansi};
    t["mac"] = {Word::mac};
    t["pc"] = {Word::pc};
    t["pca"] = {Word::pca};
    t["ansicpg"] = {Word::ansi_code_page};
    t["deff"] = {Word::default_font};
    t["fcharset"] = {Word::font_charset};
    t["cpg"] = {Word::font_code_page};
    t["red"] = {Word::red};
    t["green"] = {Word::green};
    t["blue"] = {Word::blue};
    // \sN numbers both a stylesheet entry and the style of the current paragraph.
    t["s"] = {Word::style};
    t["ftnalt"] = {Word::endnote};
    t["par"] = {Word::par};
    // \sect and \page do not map to par: they end a paragraph only when it has text.
    t["sect"] = {Word::soft_par};
    t["page"] = {Word::soft_par};
    // Rows and cells of nested tables are read like top-level ones, which is why \nonesttables is
    // skipped above.
    t["row"] = {Word::row};
    t["nestrow"] = {Word::row};
    t["cell"] = {Word::cell};
    t["nestcell"] = {Word::cell};
    t["pard"] = {Word::pard};
    t["ql"] = {Word::align_left};
    // Justified and distributed text have no Alignment of their own, so they read as left.
    t["qj"] = {Word::align_left};
    t["qd"] = {Word::align_left};
    t["qc"] = {Word::align_centre};
    t["qr"] = {Word::align_right};
    t["plain"] = {Word::plain};
    t["b"] = {Word::bold};
    t["i"] = {Word::italic};
    // Every underline style listed here maps to the same word, because CharFormat has only one
    // underline flag.
    for (std::string_view styled :
         {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
          "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
        t[styled] = {Word::underline};
    t["ulnone"] = {Word::underline_none};
    t["strike"] = {Word::strike};
    t["striked"] = {Word::strike};
    t["v"] = {Word::hidden};
    t["f"] = {Word::font};
    t["fs"] = {Word::font_size};
    t["cf"] = {Word::colour};
    t["uc"] = {Word::unicode_skip};
    t["u"] = {Word::unicode};
    t["bin"] = {Word::binary};
    t["tab"] = {Word::tab};
    t["line"] = {Word::line};
    // A word that stands for one character carries its code point in WordInfo::character; every
    // other entry leaves that field 0.
    t["emdash"] = {Word::character, 0x2014};
    t["endash"] = {Word::character, 0x2013};
    t["emspace"] = {Word::character, 0x2003};
    t["enspace"] = {Word::character, 0x2002};
    t["qmspace"] = {Word::character, 0x2005};
    t["bullet"] = {Word::character, 0x2022};
    t["lquote"] = {Word::character, 0x2018};
    t["rquote"] = {Word::character, 0x2019};
    t["ldblquote"] = {Word::character, 0x201C};
    t["rdblquote"] = {Word::character, 0x201D};
    t["zwj"] = {Word::character, 0x200D};
    t["zwnj"] = {Word::character, 0x200C};
    t["zwbo"] = {Word::character, 0x200B};
    t["ltrmark"] = {Word::character, 0x200E};
    t["rtlmark"] = {Word::character, 0x200F};
    return t;
}

}  // namespace

const WordInfo* find_control_word(std::string_view name) {
    // Built on the first call; C++ runs the initialisation of a function-local static only once,
    // even across threads.
    static const std::unordered_map<std::string_view, WordInfo> table = make_table();
    auto found = table.find(name);
    // The pointer stays valid because the table is never changed after it is built.
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace kx::rtf
