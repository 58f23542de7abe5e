/*
 * Ties the decoding pool's life to QCoreApplication. With no application there is no pool: start
 * runs nothing and result() decodes on the caller's thread. With an application the pool has one
 * thread fewer than the ideal count. Destroying the application waits for the work running, drops
 * what is queued and removes the pool, after which an unfinished value is decoded on demand.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "cl/CL_DecodeAhead.h"

namespace {

TEST(DecodePoolEndTest, WithoutAnApplicationNothingIsDecodedAhead)
{
    // Requires that no application exists yet in this process; the test below creates one.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(CL_DecodePool::pool(), nullptr);
    std::atomic<int> runs{0};
    const auto ahead = CL_DecodeAhead<int>::start([&] {
        ++runs;
        return 7;
    });
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(ahead->result(), 7);
    EXPECT_EQ(runs, 1);
}

// Put at the end of the pool's queue: when the pool drops it unstarted, it lets the work
// running until then end.
class ReleaseWhenDropped : public QRunnable {
public:
    ReleaseWhenDropped(QSemaphore& go, int count) : go_(go), count_(count) {}
    // Releases go only when the pool deletes this runnable, so the busy work ends only once the
    // queue is dropped or this runs.
    ~ReleaseWhenDropped() override { go_.release(count_); }
    void run() override {}

private:
    QSemaphore& go_;
    int count_;
};

TEST(DecodePoolEndTest, TheApplicationsEndDropsQueuedWorkAndWaitsForRunningWork)
{
    // With one core the pool would get idealThreadCount() - 1 = 0 threads.
    if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "one core: no pool";
    int argc = 1;
    // Writable array because QCoreApplication takes non-const char pointers.
    char name[] = "cl_decode_pool_tests";
    char* argv[] = {name, nullptr};
    auto application = std::make_unique<QCoreApplication>(argc, argv);

    QThreadPool* pool = CL_DecodePool::pool();
    ASSERT_NE(pool, nullptr);
    const int threads = pool->maxThreadCount();
    EXPECT_EQ(threads, QThread::idealThreadCount() - 1);
    QSemaphore busy;
    QSemaphore go;
    std::atomic<int> finished{0};
    for (int i = 0; i < threads; ++i) {
        pool->start([&] {
            busy.release();
            go.acquire();
            ++finished;
        });
    }
    // Waits until every thread is inside its busy loop, so the decode started next stays queued.
    busy.acquire(threads);
    std::atomic<int> runs{0};
    const auto ahead = CL_DecodeAhead<int>::start([&] {
        ++runs;
        return 7;
    });
    // Queued last, behind the decode, so the busy threads are held until the queue is dealt with.
    pool->start(new ReleaseWhenDropped(go, threads));

    // Ending the application ends the pool while every thread is still busy and the decode is
    // queued.
    application.reset();
    EXPECT_EQ(finished, threads) << "the work running was waited for";
    EXPECT_EQ(runs, 0) << "the work queued was dropped";
    EXPECT_EQ(CL_DecodePool::pool(), nullptr);
    EXPECT_EQ(ahead->result(), 7);
    EXPECT_EQ(runs, 1);
}

} // namespace
