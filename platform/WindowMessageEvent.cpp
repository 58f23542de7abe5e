/*
 * Carries a window message's code and both parameters as a Qt event of one custom type.
 */
#include "platform/WindowMessageEvent.h"

namespace platform {

WindowMessageEvent::WindowMessageEvent(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
    : QEvent(EventType()), code_(code), wParam_(wParam), lParam_(lParam)
{
}

QEvent::Type WindowMessageEvent::EventType()
{
    // Registered on first call; every instance shares this one type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace platform
