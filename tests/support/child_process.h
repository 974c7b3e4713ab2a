#pragma once

#include <functional>

namespace kx::test {

// How a child process ended: its exit code, or the signal that ended it.
struct ChildEnd {
    bool exited = false;
    int code = -1;
    int signal = 0;
};

// Runs `body` in a child process and waits for it; the child exits with what
// `body` returns (99 when it throws). A body still running after
// `guard_seconds` is ended by SIGALRM: a case that would hang fails instead.
ChildEnd run_in_child(const std::function<int()>& body, unsigned guard_seconds = 60);

}  // namespace kx::test
