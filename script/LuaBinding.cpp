/*
 * Implements the component references and value copies that scripts hold, and the argument readers
 * that turn script values into C++ ones. A component travels as a userdata holding a ComponentRef,
 * whose metatable is looked up by the name `g_classOf` gives; component metatables carry a private
 * marker key, and a value's metatable must be the one registered for its type. Field tables from
 * the `FieldsOf` specialisations drive reading, writing and constructing values. Readers throw
 * ScriptError, which `Guarded` turns into a Lua error. A base component class must be registered
 * before its derived classes, and the value classes before any value is pushed.
 */
#include "script/LuaBinding.h"

#include "platform/GbkCodec.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace lua_binding {

namespace {

// The registry key whose presence in a metatable marks a component reference.
char componentMarker;

// Until `SetClassOfComponent` is called, every component is shown as "CL_GUIComponent", so that
// class must be registered for pushed components to get a metatable.
ClassOfComponent g_classOf = [](CL_GUIComponent*) { return "CL_GUIComponent"; };

// Answers a reference only when the userdata's metatable holds true under the marker key, which
// `RegisterComponentClass` sets on every component class. Value userdata never carry the key.
ComponentRef* ToComponentRef(lua_State* L, int index)
{
    void* memory = lua_touserdata(L, index);
    if (memory == nullptr || !lua_getmetatable(L, index))
        return nullptr;
    lua_pushlightuserdata(L, &componentMarker);
    // A raw lookup under a light-userdata key: no script string can stand for it, and no
    // metamethod is consulted.
    lua_rawget(L, -2);
    const bool isComponent = lua_toboolean(L, -1) != 0;
    // Pops the marker's value and the metatable, leaving the stack as it was.
    lua_pop(L, 2);
    return isComponent ? static_cast<ComponentRef*>(memory) : nullptr;
}

// What a collector does after it destroyed its object: the object loses its metatable, so
// that it is neither used nor collected again, even when the collector was called on a
// live object.
void ForgetCollected(lua_State* L, int index)
{
    lua_pushnil(L);
    lua_setmetatable(L, index);
}

// Collectors look at what they are given: anything but their own kind is left alone.
int CollectComponentRef(lua_State* L)
{
    if (ComponentRef* ref = ToComponentRef(L, 1)) {
        // Lua frees the userdata's memory itself; only the weak pointer inside needs its
        // destructor run in place.
        ref->~ComponentRef();
        ForgetCollected(L, 1);
    }
    return 0;
}

// Hides the metatable on the top of the stack from `getmetatable` and refuses
// `setmetatable` on what carries it.
void Protect(lua_State* L)
{
    // With `__metatable` set, `getmetatable` answers false and `setmetatable` raises an error.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
}

// Two references are equal when they name the same component.
int ComponentRefsEqual(lua_State* L)
{
    const ComponentRef* a = ToComponentRef(L, 1);
    const ComponentRef* b = ToComponentRef(L, 2);
    // Only the addresses are compared, so two stale references to the same address are still
    // equal.
    lua_pushboolean(L, a != nullptr && b != nullptr && a->component == b->component);
    return 1;
}

std::string Describe(lua_State* L, int index)
{
    // Error texts name only the type, never the value itself.
    return std::string(lua_typename(L, lua_type(L, index)));
}

} // namespace

void SetClassOfComponent(ClassOfComponent classOf)
{
    // Affects only components pushed afterwards; references already pushed keep their metatable.
    g_classOf = classOf;
}

void PushComponent(lua_State* L, CL_GUIComponent* component)
{
    if (component == nullptr) {
        lua_pushnil(L);
        return;
    }
    void* memory = lua_newuserdata(L, sizeof(ComponentRef));
    // The life token is kept only as a weak pointer, so a script's reference never keeps a
    // component alive.
    new (memory) ComponentRef{component, component->get_life_token()};
    // For a name that was never registered, `luaL_getmetatable` pushes nil, so the reference gets
    // no metatable, and `ToComponent` later refuses it.
    luaL_getmetatable(L, g_classOf(component));
    lua_setmetatable(L, -2);
}

CL_GUIComponent* ToComponent(lua_State* L, int index, bool nullable)
{
    // Nil or a missing argument means null only when nullable; otherwise it falls through and is
    // refused as not a component.
    if (nullable && lua_isnoneornil(L, index))
        return nullptr;
    const ComponentRef* ref = ToComponentRef(L, index);
    if (ref == nullptr)
        throw ScriptError("argument " + std::to_string(index) + " is not a component but a " + Describe(L, index));
    // An expired token means the component was deleted, so its stale pointer is never returned.
    if (ref->life.expired())
        throw ScriptError("the component of argument " + std::to_string(index) + " no longer exists");
    return ref->component;
}

void RegisterComponentClass(lua_State* L, const char* name, const char* baseName, const std::vector<luaL_Reg>& methods)
{
    // The methods table, reached as the global of the class's name.
    lua_newtable(L);
    for (const luaL_Reg& method : methods) {
        lua_pushcfunction(L, method.func);
        lua_setfield(L, -2, method.name);
    }
    // The base's global must already exist: looking up an unregistered base gives nil, and the
    // lookups then never reach its methods.
    if (baseName != nullptr) {
        lua_newtable(L);
        lua_getglobal(L, baseName);
        lua_setfield(L, -2, "__index");
        Protect(L);
        lua_setmetatable(L, -2);
    }
    // A copy of the methods table becomes the global, and the original stays on the stack to serve
    // as the instances' `__index`.
    lua_pushvalue(L, -1);
    lua_setglobal(L, name);

    luaL_newmetatable(L, name);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "__index");
    lua_pushlightuserdata(L, &componentMarker);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pushcfunction(L, CollectComponentRef);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, ComponentRefsEqual);
    lua_setfield(L, -2, "__eq");
    Protect(L);
    // Pops the metatable and the methods table, so the stack ends as it began.
    lua_pop(L, 2);
}

std::int64_t IntegerArgument(lua_State* L, int index)
{
    const double value = NumberArgument(L, index);
    // 2^63 and beyond, and NaN, have no 64-bit value.
    if (!(std::fabs(value) < 9.2e18))
        throw ScriptError("argument " + std::to_string(index) + " is out of range");
    // The conversion truncates toward zero: 3.7 gives 3 and -3.7 gives -3.
    return static_cast<std::int64_t>(value);
}

double NumberArgument(lua_State* L, int index)
{
    // Checked by type, so a numeric string such as "5" is refused rather than converted.
    if (lua_type(L, index) != LUA_TNUMBER)
        throw ScriptError("argument " + std::to_string(index) + " must be a number, not a " + Describe(L, index));
    return lua_tonumber(L, index);
}

bool BoolArgument(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TBOOLEAN)
        throw ScriptError("argument " + std::to_string(index) + " must be a boolean, not a " + Describe(L, index));
    return lua_toboolean(L, index) != 0;
}

std::string TextArgument(lua_State* L, int index)
{
    std::string storage;
    const char* text = NullableText(L, index, storage);
    if (text == nullptr)
        throw ScriptError("argument " + std::to_string(index) + " must be a text, not a " + Describe(L, index));
    return storage;
}

const char* NullableText(lua_State* L, int index, std::string& storage)
{
    const int type = lua_type(L, index);
    // A number is accepted as text: `lua_tolstring` turns it into its string, and also replaces
    // the number on the stack with that string.
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return nullptr;
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    // The client keeps and lays out what it is given, outside the script's memory.
    if (length > MaxTextArgument)
        throw ScriptError("argument " + std::to_string(index) + " refused: a text longer than "
                          + std::to_string(MaxTextArgument) + " bytes");
    const std::string_view bytes(text, length);
    // The pointer returned points into the caller's `storage` and is valid only while that string
    // stays unchanged.
    storage = platform::GbkCodec::IsUtf8(bytes) ? std::string(bytes) : platform::GbkCodec::ToUtf8(bytes);
    return storage.c_str();
}

// ---- Value classes ---------------------------------------------------------------------

namespace {

// One readable and writable member of a value type.
template <class T>
struct ValueField {
    const char* name;
    // The member pointer that is set decides how the member is read, written and converted from
    // script numbers.
    int T::*intMember = nullptr;
    float T::*floatMember = nullptr;
    std::uint32_t T::*unsignedMember = nullptr;
};

template <class T>
const std::vector<ValueField<T>>& FieldsOf()
{
    // Types without members (fonts, images, sprites, string references) get this empty list, so
    // they expose no members and their constructor reads no arguments.
    static const std::vector<ValueField<T>> none;
    return none;
}
template <>
const std::vector<ValueField<CL_Point>>& FieldsOf()
{
    static const std::vector<ValueField<CL_Point>> fields{{"x", &CL_Point::x}, {"y", &CL_Point::y}};
    return fields;
}
template <>
const std::vector<ValueField<CL_Size>>& FieldsOf()
{
    static const std::vector<ValueField<CL_Size>> fields{{"width", &CL_Size::width}, {"height", &CL_Size::height}};
    return fields;
}
template <>
const std::vector<ValueField<CL_Rect>>& FieldsOf()
{
    static const std::vector<ValueField<CL_Rect>> fields{
        {"left", &CL_Rect::left}, {"top", &CL_Rect::top}, {"right", &CL_Rect::right}, {"bottom", &CL_Rect::bottom}};
    return fields;
}
template <>
const std::vector<ValueField<CL_Color>>& FieldsOf()
{
    // The packed 32-bit colour is exposed as a single unsigned member.
    static const std::vector<ValueField<CL_Color>> fields{{"color", nullptr, nullptr, &CL_Color::color}};
    return fields;
}
template <>
const std::vector<ValueField<CL_Colorf>>& FieldsOf()
{
    static const std::vector<ValueField<CL_Colorf>> fields{{"r", nullptr, &CL_Colorf::r},
                                                           {"g", nullptr, &CL_Colorf::g},
                                                           {"b", nullptr, &CL_Colorf::b},
                                                           {"a", nullptr, &CL_Colorf::a}};
    return fields;
}

template <class T>
const ValueField<T>* FindField(const char* name)
{
    for (const ValueField<T>& field : FieldsOf<T>()) {
        // `lua_tostring` gives null for a key that is neither a string nor a number, and such a
        // key matches no member.
        if (name != nullptr && std::strcmp(field.name, name) == 0)
            return &field;
    }
    return nullptr;
}

template <class T>
int ValueIndex(lua_State* L)
{
    return Guarded(L, [L] {
        const T& value = CheckValue<T>(L, 1);
        if (const ValueField<T>* field = FindField<T>(lua_tostring(L, 2))) {
            if (field->intMember)
                lua_pushnumber(L, value.*(field->intMember));
            else if (field->floatMember)
                lua_pushnumber(L, value.*(field->floatMember));
            else
                lua_pushnumber(L, value.*(field->unsignedMember));
            return 1;
        }
        // Methods live in the class's global table.
        lua_getglobal(L, ValueTraits<T>::Name);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        return 1;
    });
}

template <class T>
int ValueNewIndex(lua_State* L)
{
    return Guarded(L, [L] {
        T& value = CheckValue<T>(L, 1);
        const ValueField<T>* field = FindField<T>(lua_tostring(L, 2));
        // Userdata cannot store new keys, so assigning to anything but a listed member is an
        // error.
        if (field == nullptr)
            throw ScriptError(std::string(ValueTraits<T>::Name) + " has no member of that name");
        if (field->intMember)
            value.*(field->intMember) = static_cast<int>(IntegerArgument(L, 3));
        else if (field->floatMember)
            value.*(field->floatMember) = static_cast<float>(NumberArgument(L, 3));
        else
            value.*(field->unsignedMember) = static_cast<std::uint32_t>(IntegerArgument(L, 3));
        return 0;
    });
}

template <class T>
int CollectValue(lua_State* L)
{
    // `ToValue` checks the metatable against T's own, so one class's collector never destroys a
    // value of another class.
    if (T* value = ToValue<T>(L, 1)) {
        value->~T();
        ForgetCollected(L, 1);
    }
    return 0;
}

// Called as the class's global: a value with the given members in order.
template <class T>
int ConstructValue(lua_State* L)
{
    return Guarded(L, [L] {
        T value{};
        // For example, `CL_Rect(1, 2)` sets left 1 and top 2, and leaves right and bottom at zero;
        // the first nil stops reading, and any later arguments are ignored.
        int argument = 2; // 1 is the class table itself
        for (const ValueField<T>& field : FieldsOf<T>()) {
            if (lua_isnoneornil(L, argument))
                break;
            if (field.intMember)
                value.*(field.intMember) = static_cast<int>(IntegerArgument(L, argument));
            else if (field.floatMember)
                value.*(field.floatMember) = static_cast<float>(NumberArgument(L, argument));
            else
                value.*(field.unsignedMember) = static_cast<std::uint32_t>(IntegerArgument(L, argument));
            ++argument;
        }
        PushValue(L, value);
        return 1;
    });
}

template <class T>
int IsNull(lua_State* L)
{
    return Guarded(L, [L] {
        lua_pushboolean(L, CheckValue<T>(L, 1).is_null());
        return 1;
    });
}

int StringRefText(lua_State* L)
{
    return Guarded(L, [L] {
        const CL_StringRef& text = CheckValue<CL_StringRef>(L, 1);
        // The length is passed explicitly, so text containing zero bytes is kept whole.
        lua_pushlstring(L, text.str().data(), text.str().size());
        return 1;
    });
}

template <class T>
void RegisterValueClass(lua_State* L, const std::vector<luaL_Reg>& methods)
{
    lua_newtable(L);
    for (const luaL_Reg& method : methods) {
        lua_pushcfunction(L, method.func);
        lua_setfield(L, -2, method.name);
    }
    // The class table's metatable has `__call`, which makes the global callable as a constructor.
    lua_newtable(L);
    lua_pushcfunction(L, ConstructValue<T>);
    lua_setfield(L, -2, "__call");
    Protect(L);
    lua_setmetatable(L, -2);
    lua_setglobal(L, ValueTraits<T>::Name);

    luaL_newmetatable(L, ValueTraits<T>::Name);
    // `__index` is a function rather than a table, since it serves both the members and the
    // methods.
    lua_pushcfunction(L, ValueIndex<T>);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, ValueNewIndex<T>);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, CollectValue<T>);
    lua_setfield(L, -2, "__gc");
    Protect(L);
    lua_pop(L, 1);
}

} // namespace

void RegisterValueClasses(lua_State* L)
{
    // Each class is registered once here; `PushValue` finds the metatables by these names, so this
    // must run before any value is pushed.
    RegisterValueClass<CL_Font>(L, {{"is_null", IsNull<CL_Font>}});
    RegisterValueClass<CL_Image>(L, {{"is_null", IsNull<CL_Image>}});
    RegisterValueClass<CL_Sprite>(L, {{"is_null", IsNull<CL_Sprite>}});
    RegisterValueClass<CL_StringRef>(L, {{"c_str", StringRefText}});
    RegisterValueClass<CL_Colorf>(L, {});
    RegisterValueClass<CL_Color>(L, {});
    RegisterValueClass<CL_Point>(L, {});
    RegisterValueClass<CL_Size>(L, {});
    RegisterValueClass<CL_Rect>(L, {});
}

} // namespace lua_binding
