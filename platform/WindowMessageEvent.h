#pragma once

#include <QEvent>
#include <cstdint>

namespace platform {

// A posted window message: its code and both parameters travel in the event queue.
class WindowMessageEvent : public QEvent {
public:
    WindowMessageEvent(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam);

    static QEvent::Type EventType();

    std::uint32_t Code() const { return code_; }
    std::uintptr_t WParam() const { return wParam_; }
    std::intptr_t LParam() const { return lParam_; }

private:
    std::uint32_t code_;
    std::uintptr_t wParam_;
    std::intptr_t lParam_;
};

} // namespace platform
