#pragma once

#include "table/ITableScheduler.h"

#include <QElapsedTimer>
#include <QObject>
#include <map>

class QTimer;

// The local table's clock and delayed steps on the event loop of the thread that made it
// (the user-interface thread): single-shot timers, all dropped with the scheduler.
class CQtTableScheduler final : public ITableScheduler {
public:
    CQtTableScheduler();
    ~CQtTableScheduler() override;

    std::chrono::milliseconds Now() const override;
    TaskId Schedule(std::chrono::milliseconds delay, std::function<void()> task) override;
    void Cancel(TaskId task) override;

private:
    QObject context_;
    QElapsedTimer clock_;
    TaskId lastId_ = kNoTask;
    std::map<TaskId, QTimer*> timers_;
};
