#pragma once

#include <utility>

// Calls an owner's callback through a copy, so that an owner who deletes the widget (and
// with it the callback) from inside the call does not pull the callback from under itself.
template <typename Callback, typename... Args>
auto CLE_Notify(const Callback& callback, Args&&... args)
{
    const Callback copy = callback;
    return copy.invoke(std::forward<Args>(args)...);
}
