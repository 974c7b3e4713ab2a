#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kx {

struct Engine;

// What the decryption information dialog shows: its memo.
class InfoView {
public:
    virtual ~InfoView() = default;
    virtual void show_info_text(const std::string& text) = 0;
};

// What the examination needs of the main window.
class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;
    // `FileNew`: clears the editor (it may hold an erased message).
    virtual void file_new() = 0;
    // The running command: ' ' for an on-screen decryption, whose message
    // lives in the editor rather than in a file.
    virtual char command_letter() const = 0;
};

// The examination's program-wide values; one instance lives for the whole run
// and carries what one examination found over to the wrong-password handling.
struct Examination {
    static constexpr std::size_t record_size = 78;
    using Record = std::array<std::uint8_t, record_size>;

    char info_ok = 'Y';
    char tries_left = 'U';  // '1'..'9', 'U' unlimited, 'E' erased
    std::string info_text;
    std::string message_id = std::string(76, ' ');

    // The register of erased messages, as the last look-up left it.
    std::string register_path;
    std::uint64_t register_index = 0;
    Record record{};
    char found_flag = 'N';
};

// `GETINFO`: recognises the message at `message_path`, checks its identity
// block, consults and updates the register of erased messages and puts the
// verdict into the memo. info_ok 'N' means the message must not be decrypted.
// File errors propagate as IoError.
void get_info(Examination& exam, Engine& engine, InfoView& view, MainWindowHooks& window,
              const std::string& message_path);

// `findout`: checks `message_id` (read from the file for a maximum message)
// and sets tries_left, or refuses the message as tampered.
void findout(Examination& exam, Engine& engine, InfoView& view);

// `messagetype`: puts the verdict for tries_left into the memo.
void messagetype(Examination& exam, InfoView& view);

// What an examination of a message would find, worked out without
// registering the message or deleting anything.
struct ExaminationPreview {
    bool accepted = false;      // the examination would let a decryption go ahead
    bool email = false;         // e-mail or maximum message
    char erase_number = ' ';    // from the message: '1'..'9' or 'U'; ' ' when unreadable
    char tries_left = ' ';      // what this machine would allow: '1'..'9', 'U', 'E'
    bool registered = false;    // the register holds the message
    std::string verdict;        // the memo text the examination would show
};
ExaminationPreview preview_examination(Engine& engine, const std::string& message_path);

}  // namespace kx
