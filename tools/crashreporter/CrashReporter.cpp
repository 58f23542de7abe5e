#include "tools/crashreporter/CrashReporter.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>
#include <sys/uio.h>
#include <unistd.h>

namespace crashreporter {

namespace {

constexpr std::string_view Prefix = "/buginfo:";
constexpr int ReadAttempts = 100;
constexpr int ReadRetryMs = 10;

template <typename Number>
bool ParseField(std::string_view text, int base, Number& value)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

std::string Hex(std::uint64_t value)
{
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

std::string TimeStamp(std::time_t now, const char* format)
{
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// The user key as the client left it: up to its terminator or the field's end.
std::string UserKeyOf(const platform::BugInfoRecord& record)
{
    return std::string(record.userKey, strnlen(record.userKey, sizeof record.userKey));
}

} // namespace

std::optional<CrashReporter::Request> CrashReporter::ParseCommandLine(std::string_view argument)
{
    if (!argument.starts_with(Prefix))
        return std::nullopt;
    argument.remove_prefix(Prefix.size());
    const auto first = argument.find(':');
    const auto second = argument.find(':', first == std::string_view::npos ? first : first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos)
        return std::nullopt;
    Request request{};
    std::uint32_t descriptor = 0;
    std::uint32_t processId = 0;
    if (!ParseField(argument.substr(0, first), 16, descriptor)
        || !ParseField(argument.substr(first + 1, second - first - 1), 16, request.recordAddress)
        || !ParseField(argument.substr(second + 1), 10, processId) || descriptor > 0x7FFFFFFF
        || processId == 0 || processId > 0x7FFFFFFF)
        return std::nullopt;
    request.descriptor = static_cast<int>(descriptor);
    request.processId = static_cast<pid_t>(processId);
    return request;
}

CrashReporter::CrashReporter(std::filesystem::path reportFolder) : reportFolder_(std::move(reportFolder)) {}

bool CrashReporter::ReadRemote(pid_t processId, std::uint64_t address, void* target, std::size_t size)
{
    iovec local{target, size};
    iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), size};
    // The crashed process names us as its reader only after starting us.
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        if (process_vm_readv(processId, &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size))
            return true;
        if (errno != EPERM)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(ReadRetryMs));
    }
    return false;
}

std::filesystem::path CrashReporter::Report(const Request& request, std::string& error) const
{
    platform::BugInfoRecord record{};
    if (!ReadRemote(request.processId, request.recordAddress, &record, sizeof record)) {
        error = std::string("cannot read the crash record: ") + std::strerror(errno);
        return {};
    }
    if (record.size != platform::BugInfoRecord::RecordSize) {
        error = "the crash record has the wrong size " + std::to_string(record.size);
        return {};
    }
    const std::time_t now = std::time(nullptr);
    const auto path = reportFolder_
        / ("CrashReport_" + TimeStamp(now, "%Y%m%d_%H%M%S") + "_" + std::to_string(request.processId) + ".txt");
    std::ofstream file(path);
    file << Describe(request, record);
    if (!file.flush()) {
        error = "cannot write " + path.string();
        return {};
    }
    return path;
}

std::string CrashReporter::Describe(const Request& request, const platform::BugInfoRecord& record) const
{
    std::ostringstream text;
    text << "Mardle crash report\n"
         << "time: " << TimeStamp(std::time(nullptr), "%Y-%m-%d %H:%M:%S") << "\n"
         << "process id: " << request.processId << "\n"
         << "record address: " << Hex(request.recordAddress) << "\n"
         << "record size: " << record.size << "\n"
         << "thread id: " << record.threadId << "\n"
         << "user key: " << UserKeyOf(record) << "\n"
         << "signal information at: " << Hex(record.exceptionPointers) << "\n";
    siginfo_t signalInfo{};
    if (record.exceptionPointers != 0
        && ReadRemote(request.processId, record.exceptionPointers, &signalInfo, sizeof signalInfo)) {
        const char* name = sigabbrev_np(signalInfo.si_signo);
        text << "signal: " << signalInfo.si_signo << " (SIG" << (name ? name : "?") << ")\n"
             << "signal code: " << signalInfo.si_code << "\n"
             << "fault address: " << Hex(reinterpret_cast<std::uintptr_t>(signalInfo.si_addr)) << "\n";
    }
    return text.str();
}

void CrashReporter::SignalClient(int descriptor)
{
    const char done = 1;
    (void)!write(descriptor, &done, 1);
    close(descriptor);
}

} // namespace crashreporter
