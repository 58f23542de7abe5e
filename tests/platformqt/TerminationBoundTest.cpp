// The program's own installation of the termination signals ends the process within its
// bound whatever the process does: here a program spinning in C, which never reads the
// signal's pipe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/ChildEnd.h"

#include <chrono>
#include <csignal>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::WaitForEnd;

namespace {

struct Child {
    pid_t pid = -1;
    int output = -1; // its standard output and error
};

Child Start(const char* bound)
{
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        execl(TERMINATION_CHILD, TERMINATION_CHILD, bound, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    return {pid, ends[0]};
}

// Reads what the child writes until `wanted` has come or the output ends; everything read.
std::string ReadUntil(int output, const std::string& wanted, std::chrono::seconds limit)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (text.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char chunk[256];
        const ssize_t count = read(output, chunk, sizeof chunk);
        if (count <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(count));
    }
    return text;
}

TEST(TerminationBound, AProcessSpinningInCEndsWithExitCodeZeroAfterTheBound)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sigabbrev_np(signalNumber));
        const Child child = Start("300");
        ASSERT_GT(child.pid, 0);
        std::string output = ReadUntil(child.output, "ready\n", std::chrono::seconds(30));
        ASSERT_THAT(output, testing::HasSubstr("ready")) << "the child did not start";
        kill(child.pid, signalNumber);
        const std::optional<int> status = WaitForEnd(child.pid, std::chrono::seconds(30));
        output += ReadUntil(child.output, "\n\n", std::chrono::seconds(1));
        close(child.output);
        ASSERT_TRUE(status.has_value()) << "the signal did not end the child\n" << output;
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << output;
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        EXPECT_THAT(output, testing::HasSubstr("arrived\n"));
        EXPECT_THAT(output, testing::HasSubstr("The orderly end did not finish within 300 ms of the termination "
                                               "signal: the client ends now\n"));
    }
}

} // namespace
