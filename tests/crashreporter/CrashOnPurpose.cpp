#include "platform/CrashHandler.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/syscall.h>
#include <unistd.h>

// Crashes the way a client would, with the handler installed as the client installs it:
// the reporter is looked for in the folder above the program's own.
int main(int argc, char** argv)
{
    std::error_code ignored;
    const auto programFolder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    platform::CrashHandler::Install(programFolder.parent_path());
    platform::CrashHandler::SetUserKey(argc > 1 ? argv[1] : "");
    std::printf("%ld\n", static_cast<long>(syscall(SYS_gettid)));
    std::fflush(stdout);
    std::raise(SIGSEGV);
    return 0;
}
