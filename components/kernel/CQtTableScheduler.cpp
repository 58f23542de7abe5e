/*
 * Runs the table's delayed steps as single-shot Qt timers keyed by an increasing id. Schedule
 * creates a stopped timer and hands the gate a callback that starts it, so the delay counts from
 * when the gate fires. Cancel and the timeout both remove the id, so a step runs at most once; the
 * timers are children of context_ and go with it.
 */
#include "components/kernel/CQtTableScheduler.h"

#include <QTimer>
#include <algorithm>

CQtTableScheduler::CQtTableScheduler(Gate whenCaughtUp) : whenCaughtUp_(std::move(whenCaughtUp))
{
    clock_.start();
}

CQtTableScheduler::~CQtTableScheduler() = default;

std::chrono::milliseconds CQtTableScheduler::Now() const
{
    return std::chrono::milliseconds{clock_.elapsed()};
}

ITableScheduler::TaskId CQtTableScheduler::Schedule(std::chrono::milliseconds delay, std::function<void()> task)
{
    const TaskId id = ++lastId_;
    auto* timer = new QTimer(&context_);
    timer->setSingleShot(true);
    // Clamped to between 0 and 24 hours in milliseconds, so the value fits QTimer's int.
    timer->setInterval(static_cast<int>(std::clamp<std::int64_t>(delay.count(), 0, 24 * 3600 * 1000)));
    timers_.emplace(id, timer);
    QObject::connect(timer, &QTimer::timeout, &context_, [this, id, task = std::move(task)] {
        const auto found = timers_.find(id);
        if (found == timers_.end())
            return;
        // The entry is removed before the task runs, so the task can schedule or cancel other
        // steps. deleteLater is used because this runs inside the timer's own signal.
        found->second->deleteLater();
        timers_.erase(found);
        task();
    });
    // If the step is cancelled before the gate fires, the lookup fails and no timer starts.
    whenCaughtUp_([this, id] {
        if (const auto found = timers_.find(id); found != timers_.end())
            found->second->start();
    });
    return id;
}

void CQtTableScheduler::Cancel(TaskId task)
{
    const auto found = timers_.find(task);
    if (found == timers_.end())
        return;
    found->second->stop();
    found->second->deleteLater();
    timers_.erase(found);
}
