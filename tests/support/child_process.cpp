/*
 * Forks and runs `body` in the child under an alarm. The parent waits and turns the wait status
 * into a ChildEnd.
 */
#include "support/child_process.h"

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace kx::test {

ChildEnd run_in_child(const std::function<int()>& body, unsigned guard_seconds) {
    // Flushes stdio buffers first, so output already buffered is not written once by each process.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(guard_seconds);
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    ChildEnd end;
    int status = 0;
    // A failed fork or wait returns the defaults: not exited, code -1, no signal.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return end;
    end.exited = WIFEXITED(status);
    if (end.exited) end.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

}  // namespace kx::test
