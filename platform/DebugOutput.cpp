/*
 * Prints the text by its length, needing no terminator, then a newline.
 */
#include "platform/DebugOutput.h"

#include <cstdio>

namespace platform {

void DebugOutput::Write(std::string_view text)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

} // namespace platform
