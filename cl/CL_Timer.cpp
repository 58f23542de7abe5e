/*
 * Running timers live in one process-wide list of shared State, in start order; start() adds a
 * timer's State and stop() or the destructor removes it. process_due_timers() fires due ones from
 * a snapshot, and ms_until_next_due() gives the nearest due time.
 */
#include "cl/CL_Timer.h"

#include <algorithm>
#include <vector>

#include "cl/CL_System.h"

struct CL_Timer::State {
    CL_Callback_v0 expired;
    unsigned int timeout = 0;
    unsigned int due = 0;
    bool repeat = false;
    bool running = false;
};

namespace {

std::vector<std::shared_ptr<CL_Timer::State>>& RunningTimers()
{
    static std::vector<std::shared_ptr<CL_Timer::State>> timers;
    return timers;
}

bool IsDue(unsigned int due, unsigned int now)
{
    // Wrap-aware compare: due 0xFFFFFFF0 and now 0x10 differ by 0x20, so the timer is due after
    // the clock wraps.
    return int(now - due) >= 0;
}

} // namespace

CL_Timer::CL_Timer() : state_(std::make_shared<State>()) {}

CL_Timer::~CL_Timer()
{
    stop();
}

void CL_Timer::start(unsigned int timeout_ms, bool repeat)
{
    // Stopping first keeps one list entry per timer and moves a restarted timer to the end.
    stop();
    state_->timeout = timeout_ms;
    state_->repeat = repeat;
    state_->due = CL_System::get_time() + timeout_ms;
    state_->running = true;
    RunningTimers().push_back(state_);
    func_started().invoke();
}

void CL_Timer::stop()
{
    state_->running = false;
    std::erase(RunningTimers(), state_);
}

bool CL_Timer::is_running() const { return state_->running; }
bool CL_Timer::is_repeating() const { return state_->repeat; }
unsigned int CL_Timer::get_timeout() const { return state_->timeout; }
CL_Callback_v0& CL_Timer::func_expired() { return state_->expired; }

int CL_Timer::process_due_timers()
{
    const unsigned int now = CL_System::get_time();
    std::vector<std::shared_ptr<State>> due;
    // Gathering first means callbacks that start or stop timers do not change the list being
    // walked.
    for (const auto& timer : RunningTimers()) {
        if (IsDue(timer->due, now)) due.push_back(timer);
    }
    int fired = 0;
    for (const auto& timer : due) {
        // An earlier callback may have stopped, restarted or deleted this timer; and when a
        // callback throws, the timers after it stay due for the next step.
        if (!timer->running || !IsDue(timer->due, now)) continue;
        if (timer->repeat) {
            // Counted from now, at least 1 ms ahead, and set before the callback so that it may
            // stop or restart the timer.
            timer->due = now + std::max(timer->timeout, 1u);
        } else {
            timer->running = false;
            std::erase(RunningTimers(), timer);
        }
        timer->expired.invoke();
        ++fired;
    }
    return fired;
}

int CL_Timer::ms_until_next_due()
{
    const unsigned int now = CL_System::get_time();
    int soonest = -1;
    for (const auto& timer : RunningTimers()) {
        // An overdue timer gives a negative difference, reported as 0.
        const int left = std::max(int(timer->due - now), 0);
        if (soonest < 0 || left < soonest) soonest = left;
    }
    return soonest;
}

CL_Callback_v0& CL_Timer::func_started()
{
    static CL_Callback_v0 started;
    return started;
}
