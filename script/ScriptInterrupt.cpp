#include "script/ScriptInterrupt.h"

#include <lua.hpp>

#include <csignal>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int InterruptSignal = SIGURG;

void InstallHandlerOnce(void (*handler)(int, siginfo_t*, void*))
{
    static std::once_flag installed;
    std::call_once(installed, [handler] {
        struct sigaction action {};
        action.sa_sigaction = handler;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(InterruptSignal, &action, nullptr);
    });
}

} // namespace

ScriptInterrupt::ScriptInterrupt(Hook hook) : m_hook(hook)
{
    InstallHandlerOnce(&ScriptInterrupt::OnSignal);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = InterruptSignal;
    event.sigev_value.sival_ptr = this;
    event._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
    m_hasTimer = timer_create(CLOCK_MONOTONIC, &event, &m_timer) == 0;
}

ScriptInterrupt::~ScriptInterrupt()
{
    // A signal of this timer still on its way finds no running thread and does nothing.
    m_running.store(nullptr);
    if (m_hasTimer)
        timer_delete(m_timer);
}

lua_State* ScriptInterrupt::SetRunning(lua_State* L)
{
    return m_running.exchange(L);
}

void ScriptInterrupt::ArmAfter(std::chrono::steady_clock::duration delay)
{
    if (!m_hasTimer)
        return;
    const auto nanoseconds = std::max<std::int64_t>(
        1, std::chrono::duration_cast<std::chrono::nanoseconds>(delay).count());
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
    timer_settime(m_timer, 0, &when, nullptr);
}

void ScriptInterrupt::Disarm()
{
    if (!m_hasTimer)
        return;
    const itimerspec never{};
    timer_settime(m_timer, 0, &never, nullptr);
}

void ScriptInterrupt::ArmNow()
{
    ArmAfter(std::chrono::nanoseconds(1));
}

// Runs on the scripts' thread between any two of its machine instructions: it only sets
// the hook of the running Lua thread to come at the next instruction.
void ScriptInterrupt::OnSignal(int, siginfo_t* info, void*)
{
    auto* self = static_cast<ScriptInterrupt*>(info->si_value.sival_ptr);
    if (info->si_code != SI_TIMER || self == nullptr)
        return;
    self->m_signalled.store(true, std::memory_order_relaxed);
    if (lua_State* L = self->m_running.load())
        lua_sethook(L, self->m_hook, LUA_MASKCOUNT, 1);
}
