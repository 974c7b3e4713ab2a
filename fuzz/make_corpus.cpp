// Writes the seed corpus of the fuzz targets: real e-mail and maximum
// messages made with the engine, the same after mail headers, inside a
// rich-text document, cut short or with damaged blocks, files that are no
// message, and for the examination the register contents that go with them.
//
// Usage: kx_make_fuzz_corpus <corpus folder>
// Writes <folder>/<target>/<name> for the targets recognise, examine, decrypt
// and analyse; files of other names (inputs a fuzzer found) are left alone.
// The generator's clock is constant, so every run writes the same bytes.

#include "fuzz_support.h"

#include "autoerase/erase_register.h"
#include "autoerase/examination.h"
#include "engine/engine.h"
#include "engine/job_driver.h"
#include "engine/message_format.h"
#include "platform/file_ops.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kx;
namespace fs = std::filesystem;

// Each Message records which of these phrases made it, so its decrypt seed can carry the right
// one.
const std::string phrase = "correct horse";
const std::string long_phrase = "0123456789abcdefghijklmnopqrstuvwxyzABCD";  // 40: not padded
// Holds bytes outside printable ASCII, to seed a phrase that is not plain text.
const std::string binary_phrase = "\x01\xFF\x80 odd";

// One seed: a file name used under each target folder, its bytes, and the phrase for its decrypt
// seed.
struct Message {
    std::string name;
    std::string bytes;
    std::string phrase;  // the phrase it was made with
};

// Runs one engine job from a scratch plaintext file to a scratch output file and returns the
// output's bytes. The Random reads the constant clock, so the same mode, text, phrase and erase
// character give the same bytes on every run. An access refusal or any message box throws, which
// ends main with exit code 1; the scratch files are removed only on success.
std::string encrypt(char mode, const std::string& plaintext, const std::string& key, char erase) {
    const std::string plain = fuzz::scratch_file("plain");
    const std::string out = fuzz::scratch_file("encrypted");
    fuzz::put_file(plain, plaintext);
    Random random{[] { return fuzz::fixed_clock_reading; }};
    Engine engine{random};
    engine.request.mode = mode;
    engine.request.input_path = plain;
    engine.request.output_path = out;
    engine.request.output_name = "encrypted";
    engine.request.phrase = key;
    engine.request.erase_char = erase;
    fuzz::QuietJobView view;
    run_job(engine, view);
    if (view.access_denied || view.messages != 0) throw std::runtime_error("the encryption was refused");
    std::string message = read_file(out);
    fuzz::remove_file(plain);
    fuzz::remove_file(out);
    return message;
}

std::string sample_text(std::size_t n) {
    std::string text;
    // Letters stepping by 7 through the alphabet, with a newline as every 23rd byte: i = 0, 1, 2
    // give a, h, o, and i = 22 gives a newline, so 60 bytes hold newlines at 22 and 45.
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>(i % 23 == 22 ? '\n' : 'a' + (i * 7) % 26);
    return text;
}

std::string sample_binary(std::size_t n) {
    std::string bytes;
    // 37 is odd and so shares no factor with 256, which makes the first 256 bytes each byte value
    // exactly once, zero included.
    for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(i * 37 % 256);
    return bytes;
}

// The byte offset of pattern `index` of a block laid out in lines of 19
// patterns from `block`.
std::size_t pattern_at(std::size_t block, std::size_t index) {
    // For example, index 20 with 19 patterns per line lies one line on, at its second pattern:
    // block + line_bytes + 4.
    return block + index / format::patterns_per_line * format::line_bytes + index % format::patterns_per_line * 4;
}

std::string with_pattern(std::string message, std::size_t at, const std::string& pattern) {
    // Overwrites the 4 bytes at `at` in a copy. A pattern of another length changes the message's
    // length, and `at` past the end throws out_of_range.
    return message.replace(at, 4, pattern);
}

// Every full body line of an e-mail message followed by 5 more bytes, as in
// a rich-text document, inside a rich-text container.
std::string rich_text(const std::string& message) {
    std::string document = "{\\rtf1\\ansi\\deff0 " + message.substr(0, format::email_body_offset);
    std::size_t pos = format::email_body_offset;
    // Copies body lines while a whole line remains, ends in CR LF and does not itself start with
    // CR LF. The first line failing any test, and all after it, is copied unchanged before the
    // closing brace.
    while (pos + format::line_bytes <= message.size() &&
           message.compare(pos + format::line_bytes - 2, 2, "\r\n") == 0 && message.compare(pos, 2, "\r\n") != 0) {
        document += message.substr(pos, format::line_bytes) + "\\par ";
        pos += format::line_bytes;
    }
    return document + message.substr(pos) + "}";
}

// Each line quoted as a mail reply quotes it.
std::string quoted(const std::string& message) {
    // A "> " opens the text and follows every LF, so text ending in a newline ends with a dangling
    // "> ".
    std::string out = "> ";
    for (char ch : message) {
        out += ch;
        if (ch == '\n') out += "> ";
    }
    return out;
}

std::vector<Message> make_messages() {
    std::vector<Message> m;
    // These four are made once because later seeds wrap, cut or damage them.
    const std::string email = encrypt('E', "Meet me at noon.", phrase, '3');
    const std::string email_lines = encrypt('E', sample_text(60), phrase, '1');
    const std::string maximum = encrypt('M', "Meet me at noon.", phrase, '2');
    const std::string maximum_binary = encrypt('M', sample_binary(64), binary_phrase, 'U');

    m.push_back({"email_short", email, phrase});
    m.push_back({"email_lines_one_try", email_lines, phrase});
    m.push_back({"email_unlimited", encrypt('E', "x", phrase, 'U'), phrase});
    m.push_back({"email_whole_line", encrypt('E', sample_text(19), phrase, '9'), phrase});
    m.push_back({"email_empty", encrypt('E', "", phrase, '2'), phrase});
    m.push_back({"email_empty_phrase", encrypt('E', "short", "", '4'), ""});
    m.push_back({"email_long_phrase", encrypt('E', sample_text(45), long_phrase, '5'), long_phrase});
    // The same message between mail headers and a signature, so it does not start at offset zero.
    m.push_back({"email_after_headers",
                 "From: alice@example.org\r\nTo: bob@example.org\r\nSubject: lunch\r\n\r\n" + email + "\r\n-- \r\nAlice\r\n",
                 phrase});
    m.push_back({"email_quoted_reply", quoted(email), phrase});
    m.push_back({"email_rich_text", rich_text(email_lines), phrase});
    // Braces and a backslash in plain text before the message, without the rich-text opening.
    m.push_back({"email_scattered_rtf_letters", "{ see C:\\report.txt }\r\n" + email_lines, phrase});
    // A line that resembles the stamp but differs from it comes before the real message.
    m.push_back({"email_partial_stamp_first", "<<<KX-TRUX 2.0 do not alteX\r\n" + email, phrase});
    m.push_back({"email_extra_angle", "<" + email, phrase});
    m.push_back({"email_two_messages", email + email_lines, phrase});
    m.push_back({"maximum_text", maximum, phrase});
    m.push_back({"maximum_binary", maximum_binary, binary_phrase});
    m.push_back({"maximum_empty", encrypt('M', "", phrase, '1'), phrase});
    m.push_back({"maximum_whole_lines", encrypt('M', sample_binary(38), phrase, '4'), phrase});

    // Cut short.
    m.push_back({"email_cut_after_stamp", email.substr(0, format::start_stamp.size()), phrase});
    // Each cut keeps a prefix that ends a few bytes inside the named part, measured from that
    // part's offset in the format.
    m.push_back({"email_cut_in_password", email.substr(0, format::email_password_offset + 100), phrase});
    m.push_back({"email_cut_in_identity", email.substr(0, format::email_identity_offset + 30), phrase});
    m.push_back({"email_cut_in_body", email.substr(0, format::email_body_offset + 27), phrase});
    m.push_back({"email_cut_before_end_break", email_lines.substr(0, pattern_at(format::email_body_offset, 60)), phrase});
    m.push_back({"maximum_cut_in_signature", maximum.substr(0, 50), phrase});
    m.push_back({"maximum_cut_in_identity", maximum.substr(0, format::maximum_identity_offset + 10), phrase});
    m.push_back({"maximum_cut_in_body", maximum.substr(0, format::maximum_body_offset + 5), phrase});

    // Damaged blocks.
    const std::size_t id = format::email_identity_offset;
    // The first identity pattern is overwritten with the second, so the block holds one pattern
    // twice in a row.
    m.push_back({"email_identity_swapped", with_pattern(email, id, email.substr(id + 4, 4)), phrase});
    // The pattern 72 bytes (18 patterns) into the identity block is overwritten with the block's
    // first pattern.
    m.push_back({"email_erase_letter", with_pattern(email, id + 72, email.substr(id, 4)), phrase});
    // The same place filled with four zero bytes instead.
    m.push_back({"email_erase_unreadable", with_pattern(email, id + 72, std::string(4, '\0')), phrase});
    m.push_back({"email_password_swapped",
                 with_pattern(email, format::email_password_offset, email.substr(format::email_password_offset + 4, 4)),
                 phrase});
    // Every password pattern is zeroed, and the seed's phrase differs from the one that encrypted
    // it.
    std::string zero_password = email;
    for (std::size_t i = 0; i < format::password_patterns; ++i)
        zero_password.replace(pattern_at(format::email_password_offset, i), 4, std::string(4, '\0'));
    m.push_back({"email_password_unreadable", zero_password, "any other phrase"});
    // Every identity pattern of the maximum message zeroed the same way.
    std::string zero_identity = maximum;
    for (std::size_t i = 0; i < format::identity_patterns; ++i)
        zero_identity.replace(pattern_at(format::maximum_identity_offset, i), 4, std::string(4, '\0'));
    m.push_back({"maximum_identity_unreadable", zero_identity, phrase});
    // The third signature pattern, at byte 8, becomes four 0xFF bytes, whose product 255^4 =
    // 4228250625 is the largest that four bytes can give.
    m.push_back({"maximum_signature_above_bands", with_pattern(maximum, 8, "\xFF\xFF\xFF\xFF"), phrase});
    // The first signature pattern is replaced by the third, so two signature positions hold one
    // pattern.
    m.push_back({"maximum_signature_swapped", with_pattern(maximum, 0, maximum.substr(8, 4)), phrase});

    // Repeated body patterns, for the analysis.
    std::string repeats = email_lines;
    const std::string first = repeats.substr(format::email_body_offset, 4);
    // Body patterns 5, 20 and 41 become copies of pattern 0. With 19 per line, 20 and 41 fall on
    // the second and third lines.
    for (std::size_t i : {5u, 20u, 41u}) repeats.replace(pattern_at(format::email_body_offset, i), 4, first);
    m.push_back({"email_repeated_patterns", repeats, phrase});
    // The maximum header is kept, then three body lines of 76 spaces and CR LF, then one empty
    // line.
    std::string blanks = maximum.substr(0, format::maximum_body_offset);
    for (int line = 0; line < 3; ++line) blanks += std::string(76, ' ') + "\r\n";
    m.push_back({"maximum_blank_body", blanks + "\r\n", phrase});
    return m;
}

// Only plain_text has a phrase, so only its decrypt seed has a nonzero length byte.
// stamp_with_angles puts four '<' before the stamp without its first three characters.
std::vector<Message> make_non_messages() {
    return {
        {"empty", "", ""},
        {"plain_text", "Dear Bob,\r\nlunch at noon?\r\n\r\nAlice\r\n", "Alice"},
        {"binary", sample_binary(256), ""},
        {"stamp_only", std::string(format::start_stamp) + "\r\n", ""},
        {"end_stamp_only", std::string(format::end_stamp) + "\r\n", ""},
        {"stamp_with_angles", "<<<<" + std::string(format::start_stamp.substr(3)), ""},
        {"rich_text_letter", "{\\rtf1\\ansi hello\\par }", ""},
    };
}

// The register after examining `message` and `wrong` wrong phrases, in a
// register that held `before`.
std::string register_after(const std::string& message, const std::string& before, int wrong) {
    // Calling scratch_file first makes the scratch folder, and so sets XDG_DATA_HOME, before
    // register_file_path is read.
    const std::string path = fuzz::scratch_file("examined");
    fuzz::put_file(path, message);
    // The register's folder may not exist yet, so it is made before `before` is written as the
    // whole register.
    make_private_folders(fs::path(register_file_path()).parent_path().string());
    fuzz::put_file(register_file_path(), before);
    Random random{[] { return fuzz::fixed_clock_reading; }};
    Engine engine{random};
    Examination exam;
    // Examining, then reporting `wrong` wrong phrases, is what writes the records. Reading the
    // register back and removing both files lets each call start afresh.
    get_info(exam, engine, path);
    for (int i = 0; i < wrong; ++i) wrong_phrase(exam, engine);
    std::string content = read_file(register_file_path());
    fuzz::remove_file(register_file_path());
    fuzz::remove_file(path);
    return content;
}

// The examine target's input: its two-byte header, the register, the message.
std::string examine_input(const std::string& reg, const std::string& message, std::uint16_t flags = 0) {
    // Size and flags share one 16-bit value, high byte first. A 100-byte register with on_screen
    // gives 0x8064, bytes 0x80 then 0x64. A register of 0x4000 bytes or more would spill into the
    // flag bits.
    const auto value = static_cast<std::uint16_t>(reg.size() | flags);
    return std::string{static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)} + reg + message;
}

constexpr std::uint16_t no_register = 0x4000;
constexpr std::uint16_t on_screen = 0x8000;

// The decrypt target's input: the phrase length, the phrase, the message.
std::string decrypt_input(const std::string& key, const std::string& message) {
    // The length travels in one byte, so a phrase over 255 bytes would wrap. Every phrase used
    // here is at most 40 bytes.
    return std::string(1, static_cast<char>(key.size())) + key + message;
}

// Writes seeds as root/target/name, making folders as needed and overwriting a seed of the same
// name. written counts calls to add, not distinct files.
class Corpus {
public:
    explicit Corpus(fs::path root) : root_(std::move(root)) {}

    void add(const std::string& target, const std::string& name, const std::string& bytes) {
        fs::create_directories(root_ / target);
        fuzz::put_file((root_ / target / name).string(), bytes);
        ++written_;
    }
    int written() const { return written_; }

private:
    fs::path root_;
    int written_ = 0;
};

void write_corpus(Corpus& corpus) {
    const std::vector<Message> messages = make_messages();
    const std::vector<Message> non_messages = make_non_messages();
    // Looks a seed up by name and returns a reference into messages, which outlives every use
    // below. A misspelt name throws logic_error instead of writing a wrong seed.
    auto message = [&](const std::string& name) -> const std::string& {
        for (const Message& m : messages)
            if (m.name == name) return m.bytes;
        throw std::logic_error("no message " + name);
    };

    // Every message and non-message goes to all four targets. Its examine seed has an empty
    // register and the no_register flag.
    for (const auto* set : {&messages, &non_messages}) {
        for (const Message& m : *set) {
            corpus.add("recognise", m.name, m.bytes);
            corpus.add("analyse", m.name, m.bytes);
            corpus.add("decrypt", m.name, decrypt_input(m.phrase, m.bytes));
            corpus.add("examine", m.name, examine_input("", m.bytes, no_register));
        }
    }
    corpus.add("decrypt", "email_short_wrong_phrase", decrypt_input("incorrect horse", message("email_short")));
    corpus.add("decrypt", "maximum_text_wrong_phrase", decrypt_input("correct hors", message("maximum_text")));
    // All but the last character of the 40-character phrase.
    corpus.add("decrypt", "email_long_phrase_one_short", decrypt_input(long_phrase.substr(0, 39), message("email_long_phrase")));
    // The length byte 0x28 announces a 40-byte phrase, but only 16 bytes follow.
    corpus.add("decrypt", "phrase_past_the_end", std::string(1, '\x28') + "only a few bytes");

    // Registers: empty, this message's own record, one erased, a foreign
    // record, partial records, and records whose status is damaged.
    const std::string& email = message("email_short");
    const std::string& one_try = message("email_lines_one_try");
    const std::string& maximum = message("maximum_text");
    // These registers come from real examinations: one each for the short e-mail and the maximum
    // message, and one after a single wrong phrase on the one-try message.
    const std::string own = register_after(email, "", 0);
    const std::string foreign = register_after(maximum, "", 0);
    const std::string erased = register_after(one_try, "", 1);
    const std::size_t record = Examination::record_size;
    std::string unreadable_status = own;
    // Overwrites the four bytes at offset 74 of the own register with zeros.
    unreadable_status.replace(74, 4, std::string(4, '\0'));
    std::string status_zero = own;
    status_zero.replace(74, 4, "\x01\x01\x01\x01");  // decodes to code 0

    // An empty register without no_register, unlike the examine seeds written above.
    corpus.add("examine", "register_empty", examine_input("", email));
    corpus.add("examine", "register_own_record", examine_input(own, email));
    corpus.add("examine", "register_foreign_then_own", examine_input(foreign + own, email));
    corpus.add("examine", "register_erased", examine_input(erased, one_try));
    corpus.add("examine", "register_one_try", examine_input(foreign, one_try));
    // The previous seed again, with on_screen set in the header.
    corpus.add("examine", "register_one_try_on_screen", examine_input(foreign, one_try, on_screen));
    corpus.add("examine", "register_partial_record", examine_input(own.substr(0, 40), email));
    // Two whole records followed by half of a third.
    corpus.add("examine", "register_records_and_partial", examine_input(foreign + own + own.substr(0, record / 2), email));
    corpus.add("examine", "register_unreadable_status", examine_input(unreadable_status, email));
    corpus.add("examine", "register_status_code_zero", examine_input(status_zero, email));
    corpus.add("examine", "register_maximum_own", examine_input(register_after(maximum, "", 0), maximum));
    corpus.add("examine", "register_unlimited", examine_input(foreign, message("email_unlimited")));
    // A register followed by an empty message.
    corpus.add("examine", "register_only", examine_input(own, ""));
}

}  // namespace

// Exit code 2 means wrong usage and 1 means any exception, such as a refused encryption or a
// failed write. Seeds written before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    try {
        Corpus corpus{fs::path(argv[1])};
        write_corpus(corpus);
        std::printf("wrote %d inputs under %s\n", corpus.written(), argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
