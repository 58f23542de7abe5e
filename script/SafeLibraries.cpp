#include "script/SafeLibraries.h"

#include "script/CScriptAddinManager.h"
#include "script/LuaBinding.h"
#include "script/PatternCost.h"

#include <lua.hpp>

#include <cstring>
#include <string>

namespace {

using lua_binding::Guarded;
using lua_binding::ScriptError;

void OpenLibrary(lua_State* L, const char* name, lua_CFunction open)
{
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

void RemoveField(lua_State* L, const char* table, const char* field)
{
    lua_getglobal(L, table);
    lua_pushnil(L);
    lua_setfield(L, -2, field);
    lua_pop(L, 1);
}

// `loadstring` for text only: Lua 5.1 does not verify precompiled chunks.
int LoadTextChunk(lua_State* L)
{
    std::size_t length = 0;
    const char* chunk = luaL_checklstring(L, 1, &length);
    const char* name = luaL_optstring(L, 2, chunk);
    if (length > 0 && chunk[0] == LUA_SIGNATURE[0]) {
        lua_pushnil(L);
        lua_pushstring(L, "precompiled chunks are not loaded");
        return 2;
    }
    if (luaL_loadbuffer(L, chunk, length, name) == 0)
        return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// The text at `index`, or null for anything that is not a text or a number (the library's
// own function then refuses it).
const char* Text(lua_State* L, int index, std::size_t& length)
{
    const int type = lua_type(L, index);
    return type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tolstring(L, index, &length) : nullptr;
}

// Calls the library's own function, the closure's upvalue, with every argument.
int CallOriginal(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Puts `guard` in place of the library function table.field, with the original as its
// upvalue.
void Replace(lua_State* L, const char* table, const char* field, lua_CFunction guard)
{
    lua_getglobal(L, table);
    lua_getfield(L, -1, field);
    lua_pushcclosure(L, guard, 1);
    lua_setfield(L, -2, field);
    lua_pop(L, 1);
}

// Only the options that neither stop the collector nor change its pace.
int CollectGarbage(lua_State* L)
{
    Guarded(L, [L] {
        std::size_t length = 0;
        const char* option = lua_isnoneornil(L, 1) ? "collect" : Text(L, 1, length);
        if (option == nullptr)
            return 0;
        for (const char* allowed : {"collect", "count", "step"}) {
            if (std::strcmp(option, allowed) == 0)
                return 0;
        }
        throw ScriptError(std::string("collectgarbage('") + option + "') is not available to scripts");
    });
    return CallOriginal(L);
}

// A pattern function of the library behind a check that refuses a search of the pattern
// (argument 2) over the subject (argument 1) that could take too long. `find` reads its
// fourth argument as "plain" (`PlainArgument`, 0 for none); `gmatch` takes a leading '^'
// as a plain character (no `Anchors`).
template <bool Anchors, int PlainArgument>
int BoundedSearch(lua_State* L)
{
    Guarded(L, [L] {
        std::size_t subjectLength = 0;
        std::size_t patternLength = 0;
        const char* subject = Text(L, 1, subjectLength);
        const char* pattern = Text(L, 2, patternLength);
        if (subject == nullptr || pattern == nullptr)
            return 0;
        const double steps = PlainArgument != 0 && lua_toboolean(L, PlainArgument) != 0
            ? (static_cast<double>(subjectLength) + 1) * (static_cast<double>(patternLength) + 1)
            : PatternCost::SearchSteps({subject, subjectLength}, {pattern, patternLength}, Anchors,
                                       SafeLibraries::PatternStepLimit);
        if (steps > SafeLibraries::PatternStepLimit)
            throw ScriptError("pattern search refused: the pattern could take too long over a subject of "
                              + std::to_string(subjectLength) + " bytes");
        return 0;
    });
    return CallOriginal(L);
}

// A repetition loops inside C once per copy, even for an empty text: its result must fit
// in the scripts' memory.
int Rep(lua_State* L)
{
    Guarded(L, [L] {
        std::size_t length = 0;
        if (Text(L, 1, length) == nullptr || lua_type(L, 2) != LUA_TNUMBER)
            return 0;
        const double copies = lua_tonumber(L, 2);
        if (copies > 0 && (length == 0 ? copies : copies * static_cast<double>(length))
                > static_cast<double>(CScriptAddinManager::DefaultMemoryLimit))
            throw ScriptError("string.rep refused: the result would be too large");
        return 0;
    });
    return CallOriginal(L);
}

} // namespace

void SafeLibraries::Open(lua_State* L)
{
    OpenLibrary(L, "", luaopen_base);
    OpenLibrary(L, LUA_TABLIBNAME, luaopen_table);
    OpenLibrary(L, LUA_STRLIBNAME, luaopen_string);
    OpenLibrary(L, LUA_MATHLIBNAME, luaopen_math);
    OpenLibrary(L, LUA_OSLIBNAME, luaopen_os);
    // `newproxy` makes userdata with finalizers of the script's own, which Lua runs with
    // hooks off; `gcinfo` is the old name of a collector option.
    for (const char* field : {"dofile", "loadfile", "load", "newproxy", "gcinfo"}) {
        lua_pushnil(L);
        lua_setglobal(L, field);
    }
    lua_pushcfunction(L, LoadTextChunk);
    lua_setglobal(L, "loadstring");
    lua_getglobal(L, "collectgarbage");
    lua_pushcclosure(L, CollectGarbage, 1);
    lua_setglobal(L, "collectgarbage");
    for (const char* field : {"execute", "exit", "getenv", "remove", "rename", "tmpname", "setlocale"})
        RemoveField(L, LUA_OSLIBNAME, field);
    Replace(L, LUA_STRLIBNAME, "find", BoundedSearch<true, 4>);
    Replace(L, LUA_STRLIBNAME, "match", BoundedSearch<true, 0>);
    Replace(L, LUA_STRLIBNAME, "gsub", BoundedSearch<true, 0>);
    Replace(L, LUA_STRLIBNAME, "gmatch", BoundedSearch<false, 0>);
    Replace(L, LUA_STRLIBNAME, "rep", Rep);
}
