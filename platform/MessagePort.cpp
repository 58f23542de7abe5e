/*
 * Turns the program's window messages and timers into Qt events on this object and hands each to
 * the receiver. Posted messages travel as WindowMessageEvent through the thread's queue into
 * event(); sent ones call the receiver directly. Timers map the program's ids to Qt timer ids in
 * qtTimerById_, which timerEvent searches to find the program's id.
 */
#include "platform/MessagePort.h"

#include "platform/WindowMessageEvent.h"

#include <QCoreApplication>
#include <QTimerEvent>

namespace platform {

MessagePort::MessagePort(MessageReceiver& receiver, QObject* parent) : QObject(parent), receiver_(receiver)
{
}

MessagePort::~MessagePort()
{
    // KillTimer erases ids as they stop, so every entry left here is a running Qt timer.
    for (const auto& [timerId, qtTimer] : qtTimerById_)
        killTimer(qtTimer);
}

void MessagePort::PostMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Qt's queue takes the event and deletes it after delivery.
    QCoreApplication::postEvent(this, new WindowMessageEvent(code, wParam, lParam));
}

std::intptr_t MessagePort::SendMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    return receiver_.OnWindowMessage(code, wParam, lParam);
}

void MessagePort::SetTimer(std::uint32_t timerId, int periodMs)
{
    KillTimer(timerId);
    const int qtTimer = startTimer(periodMs, Qt::PreciseTimer);
    // startTimer gives 0 when it cannot start; the id then stays unrecorded, so IsTimerRunning
    // reports false.
    if (qtTimer != 0)
        qtTimerById_[timerId] = qtTimer;
}

bool MessagePort::KillTimer(std::uint32_t timerId)
{
    const auto found = qtTimerById_.find(timerId);
    if (found == qtTimerById_.end())
        return false;
    killTimer(found->second);
    qtTimerById_.erase(found);
    return true;
}

bool MessagePort::IsTimerRunning(std::uint32_t timerId) const
{
    return qtTimerById_.contains(timerId);
}

bool MessagePort::event(QEvent* event)
{
    // Other events, timer events included, go to QObject's handling, which calls timerEvent.
    if (event->type() != WindowMessageEvent::EventType())
        return QObject::event(event);
    const auto* message = static_cast<WindowMessageEvent*>(event);
    receiver_.OnWindowMessage(message->Code(), message->WParam(), message->LParam());
    return true;
}

void MessagePort::timerEvent(QTimerEvent* event)
{
    // A Qt timer id found in no entry is ignored.
    for (const auto& [timerId, qtTimer] : qtTimerById_) {
        if (qtTimer == event->timerId()) {
            receiver_.OnTimer(timerId);
            return;
        }
    }
}

} // namespace platform
