#pragma once

#include <string>

namespace kx {

// The program's per-user data folder: $XDG_DATA_HOME/kx-trux, or
// ~/.local/share/kx-trux when that variable is unset or empty. Not created here.
std::string data_folder();

}  // namespace kx
