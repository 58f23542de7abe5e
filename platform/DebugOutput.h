#pragma once

#include <string_view>

namespace platform {

// The debugger output of the original platform: one line on the standard error stream.
class DebugOutput {
public:
    static void Write(std::string_view text);
};

} // namespace platform
