#pragma once

#include "platform/io_error.h"

#include <functional>

namespace kx::test {

// The program's error code of what `action` throws; 0 when it throws nothing.
inline int io_code_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const IoError& error) {
        return error.code();
    }
    return 0;
}

}  // namespace kx::test
