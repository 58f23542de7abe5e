#pragma once

#include <cstdint>

namespace platform {

// What a window of the program answers: window messages by code and timers by id.
// A `MessagePort` delivers both on the thread that owns it.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual std::intptr_t OnWindowMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    virtual void OnTimer(std::uint32_t timerId) = 0;
};

} // namespace platform
