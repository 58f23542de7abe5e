#pragma once

#include "cl/CL_Color.h"
#include "cl/CL_Font.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"
#include "cl/CL_Point.h"
#include "cl/CL_Rect.h"
#include "cl/CL_Size.h"
#include "cl/CL_Sprite.h"
#include "cl/CL_StringRef.h"

#include <lua.hpp>

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The small binding between the scripts' Lua state and the table's C++ objects: GUI
// components (and the widgets derived from them) travel as references that notice when
// the component is deleted, value types (points, sizes, rectangles, colours, pictures) as
// copies with their members readable and writable. Every C function given to Lua runs its
// C++ inside `Guarded`, so a bad argument becomes a script error and no C++ exception or
// Lua error ever jumps across the other's frames.
namespace lua_binding {

// A script error raised from C++: its text reaches the script (and the log).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs `body` (which returns the number of results) and turns a C++ exception into a Lua
// error, raised only after every C++ object of the call is gone.
template <class Body>
int Guarded(lua_State* L, Body&& body)
{
    {
        std::string message;
        try {
            return body();
        } catch (const std::exception& error) {
            message = error.what();
        } catch (...) {
            message = "unknown C++ exception";
        }
        lua_pushlstring(L, message.data(), message.size());
    }
    return lua_error(L);
}

// ---- Components ------------------------------------------------------------------------

// A script's reference to a component; it goes stale when the component is deleted.
struct ComponentRef {
    CL_GUIComponent* component;
    std::weak_ptr<void> life;
};

// The class a component is shown to scripts as: the most derived registered one.
using ClassOfComponent = const char* (*)(CL_GUIComponent*);
void SetClassOfComponent(ClassOfComponent classOf);

// Pushes a reference to the component, or nil for null.
void PushComponent(lua_State* L, CL_GUIComponent* component);
// The live component at `index`; nil gives null when `nullable`. Throws ScriptError for
// anything else and for a deleted component.
CL_GUIComponent* ToComponent(lua_State* L, int index, bool nullable);

template <class T>
T* CheckComponent(lua_State* L, int index)
{
    auto* component = dynamic_cast<T*>(ToComponent(L, index, false));
    if (component == nullptr)
        throw ScriptError("argument " + std::to_string(index) + " is not the expected kind of component");
    return component;
}

template <class T>
T* NullableComponent(lua_State* L, int index)
{
    return ToComponent(L, index, true) != nullptr ? CheckComponent<T>(L, index) : nullptr;
}

// Registers a component class: its metatable, and a global table of its methods whose
// lookups fall through to the base class's methods. Scripts can neither read nor replace
// the metatables of the classes.
void RegisterComponentClass(lua_State* L, const char* name, const char* baseName, const std::vector<luaL_Reg>& methods);

// ---- Values ----------------------------------------------------------------------------

// The script name of each value type.
template <class T>
struct ValueTraits;
template <> struct ValueTraits<CL_Point> { static constexpr const char* Name = "CL_Point"; };
template <> struct ValueTraits<CL_Size> { static constexpr const char* Name = "CL_Size"; };
template <> struct ValueTraits<CL_Rect> { static constexpr const char* Name = "CL_Rect"; };
template <> struct ValueTraits<CL_Color> { static constexpr const char* Name = "CL_Color"; };
template <> struct ValueTraits<CL_Colorf> { static constexpr const char* Name = "CL_Colorf"; };
template <> struct ValueTraits<CL_StringRef> { static constexpr const char* Name = "CL_StringRef"; };
template <> struct ValueTraits<CL_Image> { static constexpr const char* Name = "CL_Image"; };
template <> struct ValueTraits<CL_Sprite> { static constexpr const char* Name = "CL_Sprite"; };
template <> struct ValueTraits<CL_Font> { static constexpr const char* Name = "CL_Font"; };

// Registers the value classes: members by name, `is_null` and `c_str`, a collector that
// destroys the copy, and a global table per class that makes a value when called (the
// plain ones take their members from the arguments in order).
void RegisterValueClasses(lua_State* L);

template <class T>
void PushValue(lua_State* L, const T& value)
{
    void* memory = lua_newuserdata(L, sizeof(T));
    new (memory) T(value);
    luaL_getmetatable(L, ValueTraits<T>::Name);
    lua_setmetatable(L, -2);
}

// The value of class T at `index`; null for anything else.
template <class T>
T* ToValue(lua_State* L, int index)
{
    void* memory = lua_touserdata(L, index);
    if (memory == nullptr || !lua_getmetatable(L, index))
        return nullptr;
    luaL_getmetatable(L, ValueTraits<T>::Name);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same ? static_cast<T*>(memory) : nullptr;
}

template <class T>
T& CheckValue(lua_State* L, int index)
{
    if (T* value = ToValue<T>(L, index))
        return *value;
    throw ScriptError("argument " + std::to_string(index) + " is not a " + ValueTraits<T>::Name);
}

// ---- Arguments and results -------------------------------------------------------------

// A number argument as an integer of type T; out-of-range numbers wrap like C's
// conversions of the 64-bit value, never undefined.
std::int64_t IntegerArgument(lua_State* L, int index);
double NumberArgument(lua_State* L, int index);
bool BoolArgument(lua_State* L, int index);
// A text argument in UTF-8; a text that is not UTF-8 is read as GBK.
// The longest text a function or method of the interface takes.
constexpr std::size_t MaxTextArgument = 64u << 10;
std::string TextArgument(lua_State* L, int index);
// A text argument that may be nil (null).
const char* NullableText(lua_State* L, int index, std::string& storage);

template <class T>
T Argument(lua_State* L, int index)
{
    if constexpr (std::is_same_v<T, bool>)
        return BoolArgument(L, index);
    else if constexpr (std::is_integral_v<T>)
        return static_cast<T>(IntegerArgument(L, index));
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(NumberArgument(L, index));
    else if constexpr (std::is_same_v<T, std::string>)
        return TextArgument(L, index);
    else if constexpr (std::is_pointer_v<T>)
        return NullableComponent<std::remove_pointer_t<T>>(L, index);
    else
        return CheckValue<T>(L, index);
}

template <class T>
int PushResult(lua_State* L, const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        lua_pushboolean(L, value);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        lua_pushnumber(L, static_cast<lua_Number>(value));
    else if constexpr (std::is_floating_point_v<T>)
        lua_pushnumber(L, value);
    else if constexpr (std::is_same_v<T, std::string>)
        lua_pushlstring(L, value.data(), value.size());
    else if constexpr (std::is_pointer_v<T>)
        PushComponent(L, const_cast<CL_GUIComponent*>(static_cast<const CL_GUIComponent*>(value)));
    else
        PushValue(L, value);
    return 1;
}

template <class M>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> {
    using Class = C;
};

template <class C, class Method, class R, class... A, std::size_t... I>
int Invoke(lua_State* L, C* self, Method method, std::index_sequence<I...>)
{
    // Braced initialisation reads the arguments left to right.
    std::tuple<std::decay_t<A>...> arguments{Argument<std::decay_t<A>>(L, static_cast<int>(I) + 2)...};
    if constexpr (std::is_void_v<R>) {
        (self->*method)(std::get<I>(arguments)...);
        return 0;
    } else {
        return PushResult(L, std::decay_t<R>((self->*method)(std::get<I>(arguments)...)));
    }
}

template <class C, class Self, class R, class... A>
int CallMethod(lua_State* L, R (Self::*method)(A...))
{
    return Invoke<C, decltype(method), R, A...>(L, CheckComponent<C>(L, 1), method, std::index_sequence_for<A...>{});
}

template <class C, class Self, class R, class... A>
int CallMethod(lua_State* L, R (Self::*method)(A...) const)
{
    return Invoke<C, decltype(method), R, A...>(L, CheckComponent<C>(L, 1), method, std::index_sequence_for<A...>{});
}

// A Lua C function calling a member function of class C on the component that is its
// first argument, with the rest converted to the member's parameter types.
template <class C, auto Method>
int Bound(lua_State* L)
{
    return Guarded(L, [L] { return CallMethod<C>(L, Method); });
}

} // namespace lua_binding
