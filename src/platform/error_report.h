#pragma once

#include <string>

namespace kx {

// The text of the application's error report: the error's text with "."
// appended when its last character sorts after ".".
std::string application_error_text(const std::string& text);

}  // namespace kx
