#include "platform/CrashHandler.h"

#include "platform/BugInfoRecord.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// Everything the handler needs is prepared here beforehand: it may neither allocate nor
// take locks.
constexpr std::size_t PathLimit = 4096;
constexpr std::size_t AltStackSize = 64 * 1024;
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

char reporterPath[PathLimit];
char userKey[BugInfoRecord::UserKeyLimit + 1];
alignas(16) char altStack[AltStackSize];
std::atomic_flag handling = ATOMIC_FLAG_INIT;
int reporterWaitMs = CrashHandler::ReporterWaitMs;

// Appends `value` as `digits` upper-case hexadecimal digits.
char* AppendHex(char* out, std::uint64_t value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        *out++ = "0123456789ABCDEF"[(value >> shift) & 0xF];
    return out;
}

char* AppendDecimal(char* out, std::uint64_t value)
{
    char reversed[24];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        *out++ = reversed[--count];
    return out;
}

void FormatCommandLine(char* out, int descriptor, const void* record, pid_t processId)
{
    static constexpr char prefix[] = "/buginfo:";
    std::memcpy(out, prefix, sizeof prefix - 1);
    out += sizeof prefix - 1;
    out = AppendHex(out, static_cast<std::uint32_t>(descriptor), 8);
    *out++ = ':';
    out = AppendHex(out, reinterpret_cast<std::uintptr_t>(record), 16);
    *out++ = ':';
    out = AppendDecimal(out, static_cast<std::uint64_t>(processId));
    *out = '\0';
}

void FillRecord(BugInfoRecord& record, const ExceptionPointers& pointers)
{
    std::memset(&record, 0, sizeof record);
    record.size = BugInfoRecord::RecordSize;
    record.exceptionPointers = reinterpret_cast<std::uintptr_t>(&pointers);
    record.threadId = static_cast<std::uint32_t>(syscall(SYS_gettid));
    std::memcpy(record.userKey, userKey, sizeof userKey);
}

// How the reporter's hand-over ended.
enum class ReporterAnswer { Read, Ended, Silent };

ReporterAnswer WaitForReporter(int descriptor)
{
    pollfd wait{descriptor, POLLIN, 0};
    int ready;
    do {
        ready = poll(&wait, 1, reporterWaitMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return ReporterAnswer::Silent;
    char signalled;
    ssize_t count;
    do {
        count = read(descriptor, &signalled, 1);
    } while (count < 0 && errno == EINTR);
    return count == 1 ? ReporterAnswer::Read : ReporterAnswer::Ended;
}

// Writes "<program>: the crash reporter <path> <what>" as one line to the error output.
void SayOnErrorOutput(const char* what)
{
    char line[PathLimit + 128];
    char* out = line;
    const auto append = [&out, &line](const char* text) {
        const std::size_t room = sizeof line - 1 - static_cast<std::size_t>(out - line);
        const std::size_t length = std::min(strnlen(text, PathLimit), room);
        std::memcpy(out, text, length);
        out += length;
    };
    append(program_invocation_short_name);
    append(": the crash reporter ");
    append(reporterPath);
    append(" ");
    append(what);
    *out++ = '\n';
    (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(out - line));
}

void Reap(pid_t child, int& status)
{
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// Waits for the reporter to read the record. One that never answers is ended; one that
// ended early or hung is named on the error output.
void AwaitReporter(pid_t reporter, int readEnd)
{
    int status = 0;
    switch (WaitForReporter(readEnd)) {
    case ReporterAnswer::Read:
        return;
    case ReporterAnswer::Ended:
        Reap(reporter, status);
        SayOnErrorOutput("ended without a crash report");
        return;
    case ReporterAnswer::Silent:
        kill(reporter, SIGKILL);
        Reap(reporter, status);
        SayOnErrorOutput("did not answer in time and was ended");
        return;
    }
}

void RunReporter(const BugInfoRecord& record)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        SayOnErrorOutput("could not be started; no crash report");
        return;
    }
    const int readEnd = pipeEnds[0];
    const int writeEnd = pipeEnds[1];
    fcntl(writeEnd, F_SETFD, 0);

    char commandLine[64];
    FormatCommandLine(commandLine, writeEnd, &record, getpid());
    char* arguments[] = {reporterPath, commandLine, nullptr};

    // posix_spawn starts the reporter on a stack of its own, so nothing of the child runs on
    // the crashed thread's stack (as a vfork child's failed exec would); a reporter that
    // cannot be executed is said here, with no child to reap.
    pid_t reporter = -1;
    const int spawnError = posix_spawn(&reporter, reporterPath, nullptr, nullptr, arguments, environ);
    close(writeEnd);
    if (spawnError == 0) {
        // The reporter is our child, not our ancestor: Yama lets it read our memory only
        // when we name it. It retries while this lands.
        prctl(PR_SET_PTRACER, reporter, 0, 0, 0);
        AwaitReporter(reporter, readEnd);
    } else {
        SayOnErrorOutput("could not be started; no crash report");
    }
    close(readEnd);
}

void OnFatalSignal(int signalNumber, siginfo_t* signalInfo, void* context)
{
    if (!handling.test_and_set()) {
        const ExceptionPointers pointers{reinterpret_cast<std::uintptr_t>(signalInfo),
                                         reinterpret_cast<std::uintptr_t>(context)};
        BugInfoRecord record;
        FillRecord(record, pointers);
        RunReporter(record);
    }
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void SetAlternateStack()
{
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    sigaltstack(&stack, nullptr);
}

void CopyBounded(char* target, std::size_t capacity, std::string_view text)
{
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

} // namespace

void CrashHandler::Install(const std::filesystem::path& platformFolder, int reporterWait)
{
    reporterWaitMs = reporterWait;
    CopyBounded(reporterPath, sizeof reporterPath, (platformFolder / ReporterName).string());
    SetAlternateStack();
    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : FatalSignals)
        sigaction(signalNumber, &action, nullptr);
}

void CrashHandler::SetUserKey(std::string_view key)
{
    CopyBounded(userKey, sizeof userKey, key);
}

} // namespace platform
