#pragma once

#include "table/ITableScheduler.h"

#include <cstddef>
#include <map>
#include <utility>

// A scheduler on a clock that moves only when told: tasks run in the order of their due
// time (then of scheduling) as the clock is advanced. For the tests, the soak and the
// benchmarks, which run whole hands with no waiting.
class ManualScheduler final : public ITableScheduler {
public:
    std::chrono::milliseconds Now() const override { return now_; }
    TaskId Schedule(std::chrono::milliseconds delay, std::function<void()> task) override;
    void Cancel(TaskId task) override;

    // Runs the earliest task, moving the clock to its due time; false when none waits.
    bool RunNext();
    // Runs every task due up to now + span, then sets the clock there.
    void AdvanceBy(std::chrono::milliseconds span);
    // Runs tasks until none waits or the limit of runs is reached; returns the runs made.
    std::size_t RunUntilIdle(std::size_t limit);
    std::size_t PendingCount() const { return tasks_.size(); }
    // When the next task is due; Now() when none waits.
    std::chrono::milliseconds NextDue() const;

private:
    using Key = std::pair<std::chrono::milliseconds, TaskId>;
    std::chrono::milliseconds now_{0};
    TaskId lastId_ = kNoTask;
    std::map<Key, std::function<void()>> tasks_;
    std::map<TaskId, Key> keys_;
};
