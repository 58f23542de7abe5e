#include "cl/CL_DecodePool.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <mutex>
#include <utility>

namespace {

std::mutex pool_mutex;
QThreadPool* current_pool = nullptr; // guarded by pool_mutex

void EndPool()
{
    QThreadPool* ending = nullptr;
    {
        const std::lock_guard lock(pool_mutex);
        ending = std::exchange(current_pool, nullptr);
    }
    if (!ending) return;
    ending->clear();
    ending->waitForDone();
    delete ending;
}

} // namespace

QThreadPool* CL_DecodePool::pool()
{
    // Asked once: the answer costs a system call, and every picture opened asks for the pool.
    static const int cores = QThread::idealThreadCount();
    const std::lock_guard lock(pool_mutex);
    if (!current_pool && QCoreApplication::instance() && cores > 1) {
        current_pool = new QThreadPool;
        current_pool->setMaxThreadCount(cores - 1);
        current_pool->setObjectName(QStringLiteral("picture decoding"));
        // Runs while the application object ends; a later application object makes a new pool.
        qAddPostRoutine(EndPool);
    }
    return current_pool;
}

void CL_DecodePool::queue(std::function<void()> work)
{
    if (QThreadPool* threads = pool()) threads->start(std::move(work));
}
