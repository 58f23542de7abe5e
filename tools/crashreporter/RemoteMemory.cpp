/*
 * Copies memory out of another process with one process_vm_readv call; a read that returns fewer
 * than `size` bytes counts as failure.
 */
#include "tools/crashreporter/RemoteMemory.h"

#include <sys/uio.h>

namespace crashreporter {

bool RemoteMemory::Read(std::uint64_t address, void* target, std::size_t size) const
{
    iovec local{target, size};
    iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), size};
    return process_vm_readv(processId_, &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

} // namespace crashreporter
