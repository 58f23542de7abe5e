/*
 * Turns one crash request into a text report. ParseCommandLine checks the three-field argument.
 * Report reads the client's BugInfoRecord through RemoteMemory, retrying while reads are refused
 * with EPERM, and rejects a record whose size field is wrong. It then has Describe build the whole
 * text and stores it in the first report folder where FileRewrite::Store succeeds. Describe
 * follows addresses held in the record into the client's memory: from exception pointers to signal
 * info and thread context, then the registers go to StackWalker and the frame addresses to
 * ProcessModules. SignalClient is separate from Report and main calls it afterwards.
 */
#include "tools/crashreporter/CrashReporter.h"

#include "platform/FileRewrite.h"

#include "tools/crashreporter/ProcessModules.h"
#include "tools/crashreporter/StackWalker.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <memory>
#include <sstream>
#include <sys/ucontext.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace crashreporter {

namespace {

constexpr std::string_view Prefix = "/buginfo:";
// Together these allow at most 100 tries 10 ms apart, so a client that never grants access costs
// about one second of sleeping before the first read is given up.
constexpr int ReadAttempts = 100;
constexpr int ReadRetryMs = 10;

// An empty field fails, and so does any trailing character. from_chars reads no "0x" prefix, so
// "0x1f" in base 16 stops after the 0 and is rejected, while "1f" gives 31.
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
    // The value is zero-padded to 16 upper-case digits: "0x", 16 digits and the terminator fill
    // the 19 bytes exactly.
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

std::string TimeStamp(std::time_t now, const char* format)
{
    std::tm local{};
    // localtime_r fills the caller's struct, so the stamp is the reporter's local time. Both
    // formats used here need at most 19 of the 32 characters.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Names of the general registers at the fault, with their place in the thread context.
constexpr std::pair<const char*, int> Registers[] = {
    {"rax", REG_RAX}, {"rbx", REG_RBX}, {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI},
    {"rdi", REG_RDI}, {"rbp", REG_RBP}, {"rsp", REG_RSP}, {"r8", REG_R8},   {"r9", REG_R9},
    {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13}, {"r14", REG_R14},
    {"r15", REG_R15}, {"rip", REG_RIP}, {"eflags", REG_EFL}, {"err", REG_ERR}, {"trapno", REG_TRAPNO},
};
// The 20 registers above make five full lines, so DescribeRegisters adds no extra newline after
// them.
constexpr int RegistersPerLine = 4;

// An offset as a symboliser takes it: "0x" and lower-case digits.
std::string Offset(std::uint64_t value)
{
    char text[19];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string Demangled(const std::string& name)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that std::free releases. A nonzero status, as for a
    // plain C name like "main", leaves the name as given.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : name;
}

void DescribeRegisters(std::ostream& text, const mcontext_t& registers)
{
    text << "registers:\n";
    int onLine = 0;
    for (const auto& [name, index] : Registers) {
        text << "  " << name << " " << Hex(static_cast<std::uint64_t>(registers.gregs[index]));
        if (++onLine == RegistersPerLine) {
            text << "\n";
            onLine = 0;
        }
    }
    if (onLine != 0)
        text << "\n";
}

// "#n address module+0xoffset function+0xoffset": the module and offset for a symboliser,
// the name as far as the module's own symbols tell it.
void DescribeFrames(std::ostream& text, const std::vector<StackWalker::Frame>& frames, const ProcessModules& modules)
{
    text << "frames of the crashed thread:\n";
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const StackWalker::Frame& frame = frames[index];
        text << "  #" << index << " " << Hex(frame.address);
        if (const auto location = modules.Find(frame.address))
            text << " " << location->module->path << "+" << Offset(location->offset);
        else
            text << " ??";
        if (!frame.function.empty())
            text << " " << Demangled(frame.function) << "+" << Offset(frame.functionOffset);
        text << "\n";
    }
}

void DescribeModules(std::ostream& text, const ProcessModules& modules)
{
    text << "modules:\n";
    for (const ProcessModules::Module& module : modules.Modules())
        text << "  " << Hex(module.start) << "-" << Hex(module.end) << " " << module.path << "\n";
}

// The user key as the client left it: up to its terminator or the field's end.
std::string UserKeyOf(const platform::BugInfoRecord& record)
{
    return std::string(record.userKey, strnlen(record.userKey, sizeof record.userKey));
}

} // namespace

// For "/buginfo:3:7ffd1000:4242" the descriptor is 3 and the address is 0x7ffd1000, both read as
// hex, and the process id is 4242, read as decimal.
std::optional<CrashReporter::Request> CrashReporter::ParseCommandLine(std::string_view argument)
{
    if (!argument.starts_with(Prefix))
        return std::nullopt;
    argument.remove_prefix(Prefix.size());
    const auto first = argument.find(':');
    // When there is no first colon, the second search starts at npos and also yields npos, so the
    // one check below catches both. A colon after the second stays in the last field and makes its
    // decimal parse fail.
    const auto second = argument.find(':', first == std::string_view::npos ? first : first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos)
        return std::nullopt;
    Request request{};
    std::uint32_t descriptor = 0;
    std::uint32_t processId = 0;
    // The 0x7FFFFFFF bounds keep both values inside the positive range of int and pid_t before the
    // casts below. Process id 0 is rejected.
    if (!ParseField(argument.substr(0, first), 16, descriptor)
        || !ParseField(argument.substr(first + 1, second - first - 1), 16, request.recordAddress)
        || !ParseField(argument.substr(second + 1), 10, processId) || descriptor > 0x7FFFFFFF
        || processId == 0 || processId > 0x7FFFFFFF)
        return std::nullopt;
    request.descriptor = static_cast<int>(descriptor);
    request.processId = static_cast<pid_t>(processId);
    return request;
}

std::vector<std::filesystem::path> CrashReporter::ReportFolders(const std::filesystem::path& platformFolder)
{
    std::vector<std::filesystem::path> folders{platformFolder};
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // The base directory rules take only absolute paths; anything else is ignored.
    if (state != nullptr && *state == '/')
        folders.push_back(std::filesystem::path(state) / "Mardle");
    else if (home != nullptr && *home == '/')
        folders.push_back(std::filesystem::path(home) / ".local" / "state" / "Mardle");
    // A temporary folder that cannot be determined is skipped, not treated as an error.
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (!error)
        folders.push_back(temporary);
    return folders;
}

CrashReporter::CrashReporter(std::vector<std::filesystem::path> reportFolders)
    : reportFolders_(std::move(reportFolders))
{
}

bool CrashReporter::ReadWhenAllowed(const RemoteMemory& memory, std::uint64_t address, void* target,
                                    std::size_t size)
{
    // The crashed process names us as its reader only after starting us.
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        if (memory.Read(address, target, size))
            return true;
        // EPERM is the only error retried, since it is the one seen before the client grants
        // access. Any other failure ends the wait at once and leaves errno for the caller's
        // message.
        if (errno != EPERM)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(ReadRetryMs));
    }
    return false;
}

std::filesystem::path CrashReporter::Report(const Request& request, std::string& error) const
{
    const RemoteMemory memory(request.processId);
    platform::BugInfoRecord record{};
    if (!ReadWhenAllowed(memory, request.recordAddress, &record, sizeof record)) {
        error = std::string("cannot read the crash record: ") + std::strerror(errno);
        return {};
    }
    // A size field other than RecordSize means the bytes are not laid out as the BugInfoRecord
    // this reporter reads, so nothing else in them is used.
    if (record.size != platform::BugInfoRecord::RecordSize) {
        error = "the crash record has the wrong size " + std::to_string(record.size);
        return {};
    }
    // The name joins the local time, in the form YYYYmmdd_HHMMSS, with the process id, as in
    // CrashReport_<date>_<time>_4242.txt.
    const std::string name = "CrashReport_" + TimeStamp(std::time(nullptr), "%Y%m%d_%H%M%S") + "_"
        + std::to_string(request.processId) + ".txt";
    // The text is built once before the folder loop, so every folder tried gets the same report.
    const std::string report = Describe(request, memory, record);
    // Each failed folder is appended to this message, and success clears it, so a non-empty error
    // comes only with an empty path.
    error = "no report folder could be written:";
    for (const std::filesystem::path& folder : reportFolders_) {
        std::error_code ignored;
        // Errors from create_directories are ignored; only Store's result decides whether the next
        // folder is tried.
        std::filesystem::create_directories(folder, ignored);
        const std::filesystem::path path = folder / name;
        // Written whole or not at all, so a reader never finds half a report.
        if (platform::FileRewrite::Store(path, report)) {
            error.clear();
            return path;
        }
        error += " " + folder.string();
    }
    return {};
}

std::string CrashReporter::Describe(const Request& request, const RemoteMemory& memory,
                                   const platform::BugInfoRecord& record) const
{
    std::ostringstream text;
    text << "Mardle crash report\n"
         << "time: " << TimeStamp(std::time(nullptr), "%Y-%m-%d %H:%M:%S") << "\n"
         << "process id: " << request.processId << "\n"
         << "record address: " << Hex(request.recordAddress) << "\n"
         << "record size: " << record.size << "\n"
         << "thread id: " << record.threadId << "\n"
         << "user key: " << UserKeyOf(record) << "\n"
         << "exception pointers at: " << Hex(record.exceptionPointers) << "\n";
    platform::ExceptionPointers pointers{};
    // Without readable exception pointers the report holds only the record's own fields: no
    // signal, registers, frames or modules.
    if (record.exceptionPointers == 0 || !memory.Read(record.exceptionPointers, &pointers, sizeof pointers))
        return text.str();
    siginfo_t signalInfo{};
    if (memory.Read(pointers.signalInfo, &signalInfo, sizeof signalInfo)) {
        // sigabbrev_np gives the name without its "SIG" prefix, or null for an unknown number,
        // which is then printed as "SIG?".
        const char* name = sigabbrev_np(signalInfo.si_signo);
        text << "signal: " << signalInfo.si_signo << " (SIG" << (name ? name : "?") << ")\n"
             << "signal code: " << signalInfo.si_code << "\n";
        // A signal sent by a process (kill, sigqueue, tgkill, abort) carries its sender, no
        // fault address.
        if (signalInfo.si_code == SI_USER || signalInfo.si_code == SI_QUEUE || signalInfo.si_code == SI_TKILL)
            text << "sent by: process " << signalInfo.si_pid << " of user " << signalInfo.si_uid << "\n";
        else
            text << "fault address: " << Hex(reinterpret_cast<std::uintptr_t>(signalInfo.si_addr)) << "\n";
    }
    // Only the context's head up to its registers: the rest of glibc's ucontext_t is not
    // part of what the system put on the signal stack.
    ucontext_t context{};
    // The map is read before the context, so the module list is written even when the registers
    // cannot be read.
    const ProcessModules modules = ProcessModules::Read(memory);
    if (memory.Read(pointers.context, &context, offsetof(ucontext_t, uc_mcontext) + sizeof context.uc_mcontext)) {
        DescribeRegisters(text, context.uc_mcontext);
        DescribeFrames(text, StackWalker::Walk(memory, context.uc_mcontext), modules);
    }
    DescribeModules(text, modules);
    return text.str();
}

void CrashReporter::SignalClient(int descriptor)
{
    // One byte is written and the descriptor closed whatever the write's result. main calls this
    // after Report whether or not a report was stored.
    const char done = 1;
    (void)!write(descriptor, &done, 1);
    close(descriptor);
}

} // namespace crashreporter
