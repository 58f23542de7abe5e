#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// The table's time: what its clocks read and when its delayed steps run. Injected, so
// that the kernel runs the table on the event loop and the tests on a manual clock.
class ITableScheduler {
public:
    using TaskId = std::uint64_t;
    static constexpr TaskId kNoTask = 0;

    virtual ~ITableScheduler() = default;

    virtual std::chrono::milliseconds Now() const = 0;
    // Runs the task once, after the delay, never from inside this call.
    virtual TaskId Schedule(std::chrono::milliseconds delay, std::function<void()> task) = 0;
    // A task that ran or was cancelled already is ignored.
    virtual void Cancel(TaskId task) = 0;
};
