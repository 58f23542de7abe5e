#include "app/StartWarmup.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <fontconfig/fontconfig.h>

namespace {

StartWarmup* g_running = nullptr;

} // namespace

StartWarmup::StartWarmup()
    : configuredFuture_(configured_.get_future().share()),
      thread_(&StartWarmup::Run, this, opened_.get_future())
{
    g_running = this;
}

StartWarmup::~StartWarmup()
{
    if (!openedSaid_) opened_.set_value(false);
    if (thread_.joinable()) thread_.join();
    g_running = nullptr;
}

void StartWarmup::ApplicationOpened()
{
    openedSaid_ = true;
    opened_.set_value(true);
    qAddPostRoutine(&StartWarmup::JoinAtApplicationEnd);
}

void StartWarmup::AwaitFontConfiguration()
{
    if (g_running != nullptr) g_running->configuredFuture_.wait();
}

void StartWarmup::JoinAtApplicationEnd()
{
    if (g_running != nullptr && g_running->thread_.joinable()) g_running->thread_.join();
}

void StartWarmup::Run(std::future<bool> opened)
{
    FcInit();
    configured_.set_value();
    if (opened.get()) WarmFontDatabase();
}

// Only the database is filled: it is shared between threads, but Qt builds a face under the
// same lock for the thread that asks, so faces built here would only hold the UI thread up.
void StartWarmup::WarmFontDatabase() { QFontDatabase::families(); }
