/*
 * Holds at most one std::function and calls it on demand. The partial specialization splits the
 * signature into result and argument types, so invoke can forward the arguments and, when empty,
 * return a default-constructed R. The aliases below name void and result-returning signatures by
 * arity.
 */
#pragma once

#include <functional>
#include <utility>

// A single settable callback. Invoking one that was never set does nothing and, where a
// result is expected, gives the result type's default.
template <typename Signature>
class CL_Callback;

template <typename R, typename... Args>
class CL_Callback<R(Args...)> {
public:
    CL_Callback() = default;

    void set(std::function<R(Args...)> function) { function_ = std::move(function); }

    template <typename Object, typename Method>
    void set(Object* object, Method method)
    {
        // The raw object pointer is captured, so the object must outlive this callback or the
        // callback must be cleared first.
        function_ = [object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); };
    }

    void clear() { function_ = nullptr; }
    bool is_null() const { return !function_; }

    R invoke(Args... args) const
    {
        // For a void R, R() is a valid void expression, so this one line serves callbacks with and
        // without a result.
        if (!function_) return R();
        return function_(std::forward<Args>(args)...);
    }
    R operator()(Args... args) const { return invoke(std::forward<Args>(args)...); }

private:
    std::function<R(Args...)> function_;
};

using CL_Callback_v0 = CL_Callback<void()>;
template <typename P1>
using CL_Callback_v1 = CL_Callback<void(P1)>;
template <typename P1, typename P2>
using CL_Callback_v2 = CL_Callback<void(P1, P2)>;
template <typename P1, typename P2, typename P3>
using CL_Callback_v3 = CL_Callback<void(P1, P2, P3)>;
template <typename R>
using CL_Callback_0 = CL_Callback<R()>;
template <typename R, typename P1>
using CL_Callback_1 = CL_Callback<R(P1)>;
template <typename R, typename P1, typename P2>
using CL_Callback_2 = CL_Callback<R(P1, P2)>;
