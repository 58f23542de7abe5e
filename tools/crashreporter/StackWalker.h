#pragma once

#include "tools/crashreporter/RemoteMemory.h"

#include <cstdint>
#include <string>
#include <sys/ucontext.h>
#include <vector>

namespace crashreporter {

// Walks the stack of the crashed thread from outside, starting at the registers of the
// fault, with the call-frame information of the modules' files and the thread's stack
// read through `RemoteMemory`. The crashed process is neither stopped nor traced.
class StackWalker {
public:
    static constexpr std::size_t FrameLimit = 128;

    struct Frame {
        // The fault address for the first frame; the return address for every other.
        std::uint64_t address = 0;
        // The function's name from the module's symbol table and the offset into it;
        // empty when the module has none for it.
        std::string function;
        std::uint64_t functionOffset = 0;
    };

    static std::vector<Frame> Walk(const RemoteMemory& memory, const mcontext_t& registers);
};

} // namespace crashreporter
