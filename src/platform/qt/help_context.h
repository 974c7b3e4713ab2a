#pragma once

// The property a widget or menu action carries its help context number in;
// F1 opens the help topic of that number.
inline constexpr char help_context_property[] = "helpContext";

// The help topics' context numbers, as the menus, the controls and the help
// window know them.
namespace help_context {

inline constexpr int none = 0;
inline constexpr int file_open = 1;
inline constexpr int file_new = 2;
inline constexpr int file_save = 3;
inline constexpr int file_save_as = 4;
inline constexpr int encryption_save = 5;
inline constexpr int encryption_save_as = 6;
inline constexpr int print = 7;  // Print and Printer Setup
inline constexpr int file_exit = 8;
inline constexpr int edit_undo = 9;
inline constexpr int edit_cut = 10;
inline constexpr int edit_copy = 11;
inline constexpr int edit_select_all = 12;
inline constexpr int edit_paste = 13;
inline constexpr int font = 14;  // Edit > Font... and the toolbar's font-name and font-size boxes
inline constexpr int toolbar = 15;
inline constexpr int file_menu = 16;
inline constexpr int edit_menu = 17;
inline constexpr int about = 18;
inline constexpr int status_bar = 19;
inline constexpr int tools_decrypt = 20;
inline constexpr int tools_maximum_encrypt = 22;
inline constexpr int tools_analyze = 23;
inline constexpr int tools_erase = 25;
inline constexpr int erase_number = 27;          // the password dialog's erase number box
inline constexpr int screen_email_encrypt = 28;  // E-mail encrypt and Compact E-mail encrypt
inline constexpr int screen_decrypt = 29;
inline constexpr int help_contents = 31;
inline constexpr int help_how_to_use = 32;
inline constexpr int screen_analyze = 33;
inline constexpr int help_tips = 34;
inline constexpr int password = 35;  // the password dialog's phrase box
inline constexpr int hide_password = 36;
inline constexpr int screen_tools_menu = 37;
inline constexpr int tools_menu = 38;
inline constexpr int tools_email_encrypt = 39;
inline constexpr int help_menu = 40;

}  // namespace help_context
