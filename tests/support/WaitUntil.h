#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Runs the event loop until the condition holds or the limit passes; the condition's value.
// A loaded machine may run a posted message or a short timer late, so a test waits for what
// it expects to happen, not for a time, and a limit that runs out is a failure of its own.
template <typename Condition>
bool WaitUntil(Condition condition, int limitMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}
