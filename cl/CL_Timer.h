#pragma once

#include <memory>

#include "cl/CL_Callback.h"

// A timer on the library clock. It fires from CL_KeepAlive::process, never by itself, so its
// callback always runs on the thread that drives the keep-alive step.
class CL_Timer {
public:
    CL_Timer();
    ~CL_Timer();
    CL_Timer(const CL_Timer&) = delete;
    CL_Timer& operator=(const CL_Timer&) = delete;

    void start(unsigned int timeout_ms, bool repeat = false);
    void stop();
    bool is_running() const;
    bool is_repeating() const;
    unsigned int get_timeout() const;

    CL_Callback_v0& func_expired();

    // Fires every running timer whose time has come, in the order they were started; used by
    // CL_KeepAlive. Returns how many fired.
    static int process_due_timers();
    // Milliseconds until the first running timer is due (0 when one is due now); -1 while
    // none runs. The keep-alive step's host sleeps that long.
    static int ms_until_next_due();
    // Called whenever a timer starts, so that the host can wake up earlier.
    static CL_Callback_v0& func_started();

    // Shared with the list of running timers, so a timer deleted inside a callback is safe.
    struct State;

private:
    std::shared_ptr<State> state_;
};
