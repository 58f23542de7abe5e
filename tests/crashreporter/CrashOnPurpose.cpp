#include "app/CGlobalOption.h"
#include "platform/CrashHandler.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <sys/syscall.h>
#include <unistd.h>

// The address the crash writes to; volatile, so the write is not foreseen and dropped.
volatile std::uintptr_t g_faultAddress = 0x28;

// Crashes here, a function the report must name once its frame is symbolised.
[[gnu::noinline]] void CrashHereOnPurpose()
{
    *reinterpret_cast<volatile int*>(g_faultAddress) = 1;
}

// Crashes the way a client would, with the handler installed as the client installs it:
// the reporter is looked for in the folder above the program's own. The first argument is
// the user key, or "--user-id=N" for the key that the global options give a user who
// entered. Further switches: "--reporter-wait-ms=N" waits that long for the reporter;
// "--send-signal" sends itself the signal with kill() instead of faulting.
int main(int argc, char** argv)
{
    std::error_code ignored;
    const auto programFolder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    constexpr std::string_view waitSwitch = "--reporter-wait-ms=";
    int reporterWaitMs = platform::CrashHandler::ReporterWaitMs;
    bool sendSignal = false;
    for (int index = 2; index < argc; ++index) {
        const std::string_view option = argv[index];
        if (option.starts_with(waitSwitch))
            reporterWaitMs = std::stoi(std::string(option.substr(waitSwitch.size())));
        sendSignal = sendSignal || option == "--send-signal";
    }
    platform::CrashHandler::Install(programFolder.parent_path(), reporterWaitMs);
    const std::string_view argument = argc > 1 ? argv[1] : "";
    constexpr std::string_view userIdSwitch = "--user-id=";
    if (argument.starts_with(userIdSwitch))
        g_GlobalOption.SetUserId(static_cast<std::uint32_t>(std::stoul(std::string(argument.substr(userIdSwitch.size())))));
    else
        platform::CrashHandler::SetUserKey(argument);
    std::printf("%ld\n", static_cast<long>(syscall(SYS_gettid)));
    std::fflush(stdout);
    if (sendSignal)
        kill(getpid(), SIGSEGV);
    else
        CrashHereOnPurpose();
    std::puts("the crash did not happen");
    return 1;
}
