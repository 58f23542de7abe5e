#pragma once

#include "platform/BugInfoRecord.h"
#include "tools/crashreporter/RemoteMemory.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace crashreporter {

// The platform's crash reporter: started by a crashing client with
// "/buginfo:<descriptor>:<record address>:<process id>", it reads the client's
// `BugInfoRecord` out of the client's memory, writes a readable report into the first of
// its report folders that takes it (the platform folder, then the user's state folder,
// then the temporary folder) and then signals the client through the descriptor so that
// it may end. The
// report holds what a minidump would: the signal and its fault address, the registers at
// the fault, the crashed thread's frames (module and offset of each address, for a
// symboliser) and the loaded modules with their address ranges.
class CrashReporter {
public:
    struct Request {
        int descriptor;
        std::uint64_t recordAddress;
        pid_t processId;
    };

    // Null for anything but a complete "/buginfo:" argument.
    static std::optional<Request> ParseCommandLine(std::string_view argument);

    // Where a report may go, best first: the platform folder; "Mardle" in the user's state
    // folder ($XDG_STATE_HOME, else ~/.local/state); the temporary folder.
    static std::vector<std::filesystem::path> ReportFolders(const std::filesystem::path& platformFolder);

    explicit CrashReporter(std::vector<std::filesystem::path> reportFolders);

    // Writes the report into the first folder that takes it and returns its path; an empty
    // path with `error` set when none did.
    std::filesystem::path Report(const Request& request, std::string& error) const;
    static void SignalClient(int descriptor);

private:
    // The first read waits, bounded, until the client has named us as its reader.
    static bool ReadWhenAllowed(const RemoteMemory& memory, std::uint64_t address, void* target, std::size_t size);
    std::string Describe(const Request& request, const RemoteMemory& memory,
                         const platform::BugInfoRecord& record) const;

    std::vector<std::filesystem::path> reportFolders_;
};

} // namespace crashreporter
