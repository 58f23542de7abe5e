#pragma once

#include <chrono>
#include <optional>
#include <sys/types.h>

namespace testing_support {

// The wait status of `child` once it ended within `limit`; nothing (and the child killed)
// when it did not. The limit only ends a stalled run: the wait is for the child's end.
std::optional<int> WaitForEnd(pid_t child, std::chrono::milliseconds limit);

} // namespace testing_support
