#pragma once

#include "engine/pattern.h"

#include <stdexcept>

namespace kx {

struct Engine;

// Raised instead of searching forever for a code whose band no pattern of
// the current byte range can reach.
class NoPatternError : public std::runtime_error {
public:
    explicit NoPatternError(int code);
};

// `Hide_it`: finds a fresh pattern for `code` in the current band table,
// registers it and, unless `mode` is 'N', writes it to the open output with a
// CR LF after every 19th pattern of a line. In mode 'N' nothing is written and
// the line counter keeps its value.
Pattern hide_it(Engine& engine, int code, char mode);

}  // namespace kx
