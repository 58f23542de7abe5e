/*
 * Pending tasks sit in a map ordered by (due time, id), with a second map from id to that key so
 * Cancel finds an entry directly. RunNext, AdvanceBy and RunUntilIdle drain the first map in order
 * and only ever move the clock forward.
 */
#include "table/ManualScheduler.h"

#include <algorithm>

ITableScheduler::TaskId ManualScheduler::Schedule(std::chrono::milliseconds delay, std::function<void()> task)
{
    const TaskId id = ++lastId_;
    // Ids only grow, so equal due times run in scheduling order. A negative delay counts as zero.
    const Key key{now_ + std::max(delay, std::chrono::milliseconds{0}), id};
    tasks_.emplace(key, std::move(task));
    keys_.emplace(id, key);
    return id;
}

void ManualScheduler::Cancel(TaskId task)
{
    const auto found = keys_.find(task);
    if (found == keys_.end())
        return;
    tasks_.erase(found->second);
    keys_.erase(found);
}

bool ManualScheduler::RunNext()
{
    if (tasks_.empty())
        return false;
    auto first = tasks_.begin();
    now_ = std::max(now_, first->first.first);
    // The task is moved out and erased before it runs, so it may schedule or cancel tasks, itself
    // included.
    std::function<void()> task = std::move(first->second);
    keys_.erase(first->first.second);
    tasks_.erase(first);
    task();
    return true;
}

void ManualScheduler::AdvanceBy(std::chrono::milliseconds span)
{
    const std::chrono::milliseconds until = now_ + span;
    while (!tasks_.empty() && tasks_.begin()->first.first <= until)
        RunNext();
    now_ = until;
}

std::size_t ManualScheduler::RunUntilIdle(std::size_t limit)
{
    std::size_t runs = 0;
    while (runs < limit && RunNext())
        ++runs;
    return runs;
}

std::chrono::milliseconds ManualScheduler::NextDue() const
{
    return tasks_.empty() ? now_ : tasks_.begin()->first.first;
}
