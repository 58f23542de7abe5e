#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace crashreporter {

// The memory of the crashed process, read from outside while it waits for the reporter.
class RemoteMemory {
public:
    explicit RemoteMemory(pid_t processId) : processId_(processId) {}

    // True when all `size` bytes at `address` were read.
    bool Read(std::uint64_t address, void* target, std::size_t size) const;
    pid_t ProcessId() const { return processId_; }

private:
    pid_t processId_;
};

} // namespace crashreporter
