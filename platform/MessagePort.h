#pragma once

#include "platform/MessageReceiver.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <map>

namespace platform {

// The window-message side of one window: messages posted to it wait in the thread's
// event queue and reach its receiver in order; sent messages reach it at once; timers
// are started and stopped by the program's own ids. Messages still queued when the port
// goes away are dropped with it.
class MessagePort : public QObject {
public:
    explicit MessagePort(MessageReceiver& receiver, QObject* parent = nullptr);
    ~MessagePort() override;

    void PostMessage(std::uint32_t code, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    std::intptr_t SendMessage(std::uint32_t code, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

    // Starting an id that runs restarts it with the new period.
    void SetTimer(std::uint32_t timerId, int periodMs);
    // False when the id was not running.
    bool KillTimer(std::uint32_t timerId);
    bool IsTimerRunning(std::uint32_t timerId) const;

    // The port of the window's parent window; null when it has none or it is gone.
    void SetParentPort(MessagePort* parent) { parent_ = parent; }
    MessagePort* ParentPort() const { return parent_.data(); }

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    MessageReceiver& receiver_;
    std::map<std::uint32_t, int> qtTimerById_;
    QPointer<MessagePort> parent_;
};

} // namespace platform
