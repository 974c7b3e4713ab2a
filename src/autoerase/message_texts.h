/*
 * Holds the texts the user sees, as inline constants and small builders, so every file that
 * includes them shares one definition. The examination chooses among the try texts by tries_left,
 * and the erased and tampered texts end an examination. The analysis texts report pattern repeats,
 * and the command line recognises its warning by exact text.
 */
#pragma once

#include <cstdint>
#include <string>

// Texts the examination, the tries counter, the decryption and the analysis
// show to the user.
namespace kx::text {

// Shown by findout in two cases: a letter pattern decodes to the wrong code, or the erase pattern
// gives no erase code.
inline const std::string tampered = "has been tampered with or has been altered, therefore access is DENIED!!!!";
// Shown by get_info when the register holds 'E', and by the session when a recheck after the
// verdict finds 'E'.
inline const std::string previously_erased =
    "This encrypted message has been previously erased, therefore ACCESS IS DENIED!!! Ask the sender of this "
    "encrypted message to send you another message.";
inline const std::string one_try =
    "This encrypted message has been set for only one try, WARNING!!!!. If you guess the incorrect password or "
    "phase, this message WILL BE ERASED!!! and remembered!";
inline const std::string unlimited = "This encrypted message has been set for UNLIMITED guesses from the sender.";
// Used by messagetype for '2'..'9'; the character goes in as it is, so '4' reads as "only 4".
inline std::string tries(char digit) {
    return "This encrypted message has only " + std::string(1, digit) +
           " trys, left at guessing the password or phrase, until it is automactically erased.";
}

inline const std::string no_guesses_left =
    "You have entered the incorrect password or phrase, You have no more guesses left. Therefore this encrypted "
    "message is erased and remembered. Ask the sender of this encrypted message to send you another message.";
// Ends in a comma and a space, so that a count text can complete the sentence.
inline const std::string wrong_guess = "You have guessed the incorrect password or phrase you have, ";
inline const std::string last_guess_left =
    "1 last guess left in picking the correct password before its automacticlally erased. Contact the sender if "
    "your not sure what the password is.";
inline std::string guesses_left(char digit) {
    return std::string(1, digit) + " guesses left in guessing the correct password before it's automactically erased.";
}

inline const std::string decrypted_count = "The number of Decrpyted characters in this file is :";

inline const std::string no_repeats = "there are no letters with the same encrypted pattern";
// The count is written in decimal by std::to_string, so 12 gives "there are 12 letter(s)".
inline std::string repeats(std::uint64_t count) {
    return "there are " + std::to_string(count) + " letter(s) with the same encrypted pattern.";
}
// The ratio arrives already formatted and goes into the sentence unchanged.
inline std::string estimated_chance(const std::string& ratio) {
    return "giving a estimated " + ratio +
           " percent chance of someone decrypting without key phrase and the use of a supercomputer.";
}
// The command line compares shown texts with this constant for exact equality, so the analysis
// must show exactly this string to get the too_many_repeats status.
inline const std::string too_high = "this is too to high, encrypt again or use longer phrase or cut message in half";

}  // namespace kx::text
