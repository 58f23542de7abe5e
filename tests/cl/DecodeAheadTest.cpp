/*
 * Checks how a started CL_DecodeAhead hands out its value depending on pool state. When every pool
 * thread is held busy, the first result() decodes on the caller's thread rather than waiting, and
 * a start whose handle is thrown away never decodes. When the decoding is already running on a
 * pool thread, result() waits for it and the work runs once.
 */
#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <thread>

#include "cl/CL_DecodeAhead.h"
#include "tests/cl/DecodePoolHold.h"

namespace {

// A decoding that counts its runs and tells on which thread it ran last.
struct CountedDecoding {
    // Atomic because the decoding may run on a pool thread while the test thread reads the counts.
    std::atomic<int> runs{0};
    std::atomic<QThread*> thread{nullptr};

    std::function<int()> decode()
    {
        // Captures this, so the CountedDecoding must outlive any queued copy; the inner block
        // below ensures the pool has finished before the counts go out of scope.
        return [this] {
            thread = QThread::currentThread();
            ++runs;
            return 7;
        };
    }
};

TEST(DecodeAheadTest, AFirstUseDecodesItselfRatherThanWaitForWorkStillQueued)
{
    CountedDecoding used;
    CountedDecoding dropped;
    {
        cl_test::DecodePoolHold hold;
        ASSERT_TRUE(hold.holds());
        const auto ahead = CL_DecodeAhead<int>::start(used.decode());
        // The returned handle is dropped at once, so only the pool's queue still refers to this
        // work.
        CL_DecodeAhead<int>::start(dropped.decode()); // nobody keeps it
        EXPECT_EQ(ahead->result(), 7);
        // All pool threads are held, so the decoding ran on the test thread.
        EXPECT_EQ(used.thread, QThread::currentThread());
        // Lets the queued work run; the value stays 7 and, as checked below, used is not decoded a
        // second time.
        hold.finish();
        EXPECT_EQ(ahead->result(), 7);
    }
    EXPECT_EQ(used.runs, 1);
    EXPECT_EQ(dropped.runs, 0) << "work for a value nobody keeps does nothing";
}

TEST(DecodeAheadTest, AFirstUseWaitsForADecodingAlreadyRunning)
{
    QSemaphore running;
    QSemaphore go;
    std::atomic<int> runs{0};
    std::atomic<QThread*> thread{nullptr};
    // The decoding reports that it has started, then blocks until go is released.
    const auto ahead = CL_DecodeAhead<int>::start([&] {
        running.release();
        go.acquire();
        thread = QThread::currentThread();
        ++runs;
        return 7;
    });
    ASSERT_NE(CL_DecodePool::pool(), nullptr);
    // Bounded only so that a decoding never started fails the test instead of hanging it.
    ASSERT_TRUE(running.tryAcquire(1, 60000)) << "not decoded ahead";
    // go is released from another thread, so result() on the test thread may be entered while the
    // pool thread still blocks.
    std::thread releaser([&] { go.release(); });
    EXPECT_EQ(ahead->result(), 7);
    releaser.join();
    EXPECT_EQ(runs, 1);
    // The value came from the pool thread, not from a decoding in result().
    EXPECT_NE(thread, QThread::currentThread());
}

} // namespace
