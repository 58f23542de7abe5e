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

void WaitForReporter(int descriptor)
{
    pollfd wait{descriptor, POLLIN, 0};
    int ready;
    do {
        ready = poll(&wait, 1, CrashHandler::ReporterWaitMs);
    } while (ready < 0 && errno == EINTR);
    char signalled;
    if (ready > 0)
        (void)!read(descriptor, &signalled, 1);
}

// True when the reporter started and was waited for.
bool RunReporter(const BugInfoRecord& record)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    const int readEnd = pipeEnds[0];
    const int writeEnd = pipeEnds[1];
    fcntl(writeEnd, F_SETFD, 0);

    char commandLine[64];
    FormatCommandLine(commandLine, writeEnd, &record, getpid());
    char* arguments[] = {reporterPath, commandLine, nullptr};

    const pid_t reporter = vfork();
    if (reporter == 0) {
        execve(reporterPath, arguments, environ);
        _exit(127);
    }
    close(writeEnd);
    const bool started = reporter > 0;
    if (started) {
        // The reporter is our child, not our ancestor: Yama lets it read our memory only
        // when we name it. It retries while this lands.
        prctl(PR_SET_PTRACER, reporter, 0, 0, 0);
        WaitForReporter(readEnd);
    }
    close(readEnd);
    return started;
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

void CrashHandler::Install(const std::filesystem::path& platformFolder)
{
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
