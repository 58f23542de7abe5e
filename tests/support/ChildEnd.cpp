/*
 * Waits up to a time limit for a child process to end, returning its wait status. Once the limit
 * passes, it kills and reaps the child and returns nothing.
 */
#include "tests/support/ChildEnd.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace testing_support {

std::optional<int> WaitForEnd(pid_t child, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // A result of zero means the child is still running, so the loop keeps polling every 10 ms
    // without blocking.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // The blocking wait reaps the killed child so no zombie is left behind.
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

} // namespace testing_support
