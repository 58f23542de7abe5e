#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Hands a fatal signal to the platform's crash reporter: the handler runs on an alternate
// stack, fills a `BugInfoRecord` on that stack, starts the reporter from the platform
// folder with "/buginfo:<descriptor>:<record address>:<process id>" and waits (bounded)
// until the reporter has read the record and signals through the inherited descriptor.
// A reporter that does not answer within the wait is ended; one that is missing, ended
// early or was ended is named on the error output. Then the signal takes its default course.
class CrashHandler {
public:
    static constexpr const char* ReporterName = "quorrel";
    static constexpr int ReporterWaitMs = 30000;

    // Catches SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT for the whole process.
    static void Install(const std::filesystem::path& platformFolder, int reporterWaitMs = ReporterWaitMs);
    // The key the next report carries; cut to `BugInfoRecord::UserKeyLimit` characters.
    static void SetUserKey(std::string_view userKey);
};

} // namespace platform
