#include "tests/support/PipeWait.h"

#include <fcntl.h>
#include <unistd.h>

#include <future>
#include <thread>

namespace testing_support {

bool EndsWithoutWaitingOnPipe(const std::filesystem::path& pipe, const std::function<void()>& work,
                              std::chrono::seconds limit)
{
    std::packaged_task<void()> task(work);
    std::future<void> ended = task.get_future();
    std::jthread worker(std::move(task));
    if (ended.wait_for(limit) == std::future_status::ready)
        return true;
    // Opening the writing end succeeds once a reader waits on the pipe; the reader then
    // reads its end at once.
    while (ended.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            close(writer);
    }
    return false;
}

} // namespace testing_support
