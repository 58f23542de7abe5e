#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cl/CL_Slot.h"

// A signal with any number of listeners. Each connection lives as long as the CL_Slot that
// connect() returned; a listener whose slot died is skipped and dropped.
template <typename... Args>
class CL_SignalT {
public:
    CL_Slot connect(std::function<void(Args...)> function)
    {
        auto connection = std::make_shared<std::function<void(Args...)>>(std::move(function));
        listeners_.push_back(connection);
        return CL_Slot(connection);
    }

    template <typename Object, typename Method>
    CL_Slot connect(Object* object, Method method)
    {
        return connect([object, method](Args... args) { (object->*method)(args...); });
    }

    void invoke(Args... args)
    {
        std::erase_if(listeners_, [](const auto& weak) { return weak.expired(); });
        const auto snapshot = listeners_;
        for (const auto& weak : snapshot) {
            if (auto listener = weak.lock()) (*listener)(args...);
        }
    }

    bool has_listeners() const
    {
        for (const auto& weak : listeners_) {
            if (!weak.expired()) return true;
        }
        return false;
    }

private:
    std::vector<std::weak_ptr<std::function<void(Args...)>>> listeners_;
};

using CL_Signal_v0 = CL_SignalT<>;
template <typename P1>
using CL_Signal_v1 = CL_SignalT<P1>;
template <typename P1, typename P2>
using CL_Signal_v2 = CL_SignalT<P1, P2>;
