#pragma once

#include <QSemaphore>
#include <QThreadPool>
#include <utility>

#include "cl/CL_DecodePool.h"

namespace cl_test {

// Keeps every thread of the picture decoding pool busy, so that pictures opened meanwhile wait
// in its queue, until release() (or the end of the hold, which also waits until the pool has
// done all it was given). Needs the pool: the machine must have more than one core.
class DecodePoolHold {
public:
    DecodePoolHold() : pool_(CL_DecodePool::pool())
    {
        if (!pool_) return;
        threads_ = pool_->maxThreadCount();
        for (int i = 0; i < threads_; ++i) {
            pool_->start([this] {
                busy_.release();
                go_.acquire();
            });
        }
        busy_.acquire(threads_);
    }
    ~DecodePoolHold() { finish(); }
    DecodePoolHold(const DecodePoolHold&) = delete;
    DecodePoolHold& operator=(const DecodePoolHold&) = delete;

    bool holds() const { return pool_ != nullptr; }
    // Lets the pool run what waits in its queue and waits until it has.
    void finish()
    {
        if (!pool_) return;
        go_.release(threads_ - std::exchange(released_, threads_));
        pool_->waitForDone();
    }

private:
    QThreadPool* pool_;
    int threads_ = 0;
    int released_ = 0;
    QSemaphore busy_;
    QSemaphore go_;
};

} // namespace cl_test
