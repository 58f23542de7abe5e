#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// What a crashing process leaves in its own memory for the crash reporter, which reads it
// from there by the address on its command line.
struct BugInfoRecord {
    static constexpr std::uint32_t RecordSize = 304;
    static constexpr std::size_t UserKeyLimit = 32;

    std::uint32_t size;
    std::uint32_t reserved;
    // Address of the crash's `ExceptionPointers`, inside the crashed process.
    std::uint64_t exceptionPointers;
    std::uint32_t threadId;
    // Zero-terminated, at most `UserKeyLimit` characters.
    char userKey[284];
};

// The crash as the fatal-signal handler received it: the addresses of its signal
// information (a siginfo_t) and of the interrupted thread's context (a ucontext_t, with
// the registers at the fault), both inside the crashed process.
struct ExceptionPointers {
    std::uint64_t signalInfo;
    std::uint64_t context;
};

static_assert(sizeof(BugInfoRecord) == BugInfoRecord::RecordSize);
static_assert(offsetof(BugInfoRecord, exceptionPointers) == 8);
static_assert(offsetof(BugInfoRecord, threadId) == 16);
static_assert(offsetof(BugInfoRecord, userKey) == 20);

} // namespace platform
