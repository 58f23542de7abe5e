#pragma once

// One step of the library's event processing, driven by the application's idle loop.
class CL_KeepAlive {
public:
    // Runs the callbacks of every timer that is due. The host's own event loop does the
    // waiting, so the step never blocks; `timeout_ms` is kept for the callers' signature.
    static void process(int timeout_ms = 0);
};
