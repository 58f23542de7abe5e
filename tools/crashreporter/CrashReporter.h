#pragma once

#include "platform/BugInfoRecord.h"
#include "tools/crashreporter/RemoteMemory.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace crashreporter {

// The platform's crash reporter: started by a crashing client with
// "/buginfo:<descriptor>:<record address>:<process id>", it reads the client's
// `BugInfoRecord` out of the client's memory, writes a readable report into the platform
// folder and then signals the client through the descriptor so that it may end. The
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

    explicit CrashReporter(std::filesystem::path reportFolder);

    // Writes the report and returns its path; an empty path with `error` set otherwise.
    std::filesystem::path Report(const Request& request, std::string& error) const;
    static void SignalClient(int descriptor);

private:
    // The first read waits, bounded, until the client has named us as its reader.
    static bool ReadWhenAllowed(const RemoteMemory& memory, std::uint64_t address, void* target, std::size_t size);
    std::string Describe(const Request& request, const RemoteMemory& memory,
                         const platform::BugInfoRecord& record) const;

    std::filesystem::path reportFolder_;
};

} // namespace crashreporter
