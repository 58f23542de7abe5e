#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

namespace testing_support {

// Runs `work`, which must not wait on the named pipe `pipe`, on a thread of its own. True
// when it ends within `limit`; when it is still running then (it opened the pipe and waits
// for a writer, which an open of it does), the pipe's writing end is opened and closed again
// so that the work goes on and ends, and the answer is false.
bool EndsWithoutWaitingOnPipe(const std::filesystem::path& pipe, const std::function<void()>& work,
                              std::chrono::seconds limit = std::chrono::seconds(30));

} // namespace testing_support
