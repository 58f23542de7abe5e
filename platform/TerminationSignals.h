#pragma once

#include <QObject>
#include <chrono>
#include <functional>

class QSocketNotifier;

namespace platform {

// SIGTERM, SIGINT and SIGHUP as events of the user-interface thread: the handler only
// records the signal (all it may safely do), writing its number into a pipe that a notifier
// hands to `onSignal` in the event loop.
//
// The program installs the handlers for its whole life first thing at start
// (`InstallForProcess`): then a thread of its own also wakes on the first signal, runs the
// arrival hook at once (whatever the user-interface thread is doing: inside a script, a
// C library call or a modal loop) and ends the process with exit code 0 when the orderly
// end has not ended it within the bound. That is safe: every file the client writes is
// replaced whole in one step. Without that installation, an object takes the three signals
// for its own life only, and on its end they take their default course again.
class TerminationSignals : public QObject {
public:
    // Catches the three signals from now on, for the life of the process, and ends the
    // process within `bound` of the first one. Later calls do nothing.
    static void InstallForProcess(std::chrono::milliseconds bound);
    // Called on the watch thread when the first signal arrives, or at once when one already
    // has; it must be safe on any thread (set a flag, arm a timer). Null removes it.
    static void SetArrivalHook(void (*hook)());
    // Whether a termination signal has arrived since the process-wide installation.
    static bool Arrived();

    explicit TerminationSignals(std::function<void(int signalNumber)> onSignal);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void ReadSignals();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
