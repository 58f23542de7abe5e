#pragma once

#include "table/ITableScheduler.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <map>

class QTimer;

// The local table's clock and delayed steps on the event loop of the thread that made it
// (the user-interface thread): single-shot timers, all dropped with the scheduler.
//
// A delay counts from the moment the client has read everything the table sent before
// the step was scheduled (the gate runs its argument then), as over a network whose
// messages arrive at once: the table never acts for a chair whose client has not yet
// seen that its turn came, so a move the client makes by itself arrives first.
class CQtTableScheduler final : public ITableScheduler {
public:
    using Gate = std::function<void(std::function<void()> startDelay)>;

    explicit CQtTableScheduler(Gate whenCaughtUp);
    ~CQtTableScheduler() override;

    std::chrono::milliseconds Now() const override;
    TaskId Schedule(std::chrono::milliseconds delay, std::function<void()> task) override;
    void Cancel(TaskId task) override;

private:
    Gate whenCaughtUp_;
    QObject context_;
    QElapsedTimer clock_;
    TaskId lastId_ = kNoTask;
    std::map<TaskId, QTimer*> timers_;
};
