#include "script/SafeLibraries.h"

#include "script/CScriptAddinManager.h"
#include "script/LuaBinding.h"
#include "script/PatternCost.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using lua_binding::Guarded;
using lua_binding::ScriptError;

void OpenLibrary(lua_State* L, const char* name, lua_CFunction open)
{
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

CScriptAddinManager& Host(lua_State* L)
{
    return *CScriptAddinManager::FromState(L);
}

// `loadstring` for text only (Lua 5.1 does not verify precompiled chunks), compiled within
// the call's budget.
int LoadTextChunk(lua_State* L)
{
    std::size_t length = 0;
    const char* chunk = luaL_checklstring(L, 1, &length);
    const char* name = luaL_optstring(L, 2, chunk);
    lua_settop(L, 2);
    // The name stays on the stack while the chunk compiles; no C++ object is alive when the
    // compiler raises a stop.
    lua_pushstring(L, name);
    if (Host(L).LoadChunk(L, {chunk, length}, lua_tostring(L, 3)) == 0)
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

// Calls the library's own function, the closure's upvalue, with every argument; answers
// every result.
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

// xpcall with its handler run once the failed call has unwound, under the budget like any
// other code. Lua 5.1 runs the handler where the error is raised, and a stop raised from
// the count hook is raised where hooks are off: the handler would run without any bound.
// Without the debug library a handler cannot tell the difference. As in Lua 5.1, a memory
// error skips the handler, and a handler that fails answers "error in error handling".
int ProtectedCallWithHandler(lua_State* L)
{
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushvalue(L, 1);
    const int status = lua_pcall(L, 0, LUA_MULTRET, 0);
    if (status == 0) {
        lua_pushboolean(L, 1);
        lua_replace(L, 2);
        return lua_gettop(L) - 1;
    }
    if (status != LUA_ERRMEM) {
        lua_pushvalue(L, 2);
        lua_insert(L, -2);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            lua_pop(L, 1);
            lua_pushliteral(L, "error in error handling");
        }
    }
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
}

// The function a C loop of the library calls (upvalue 1), behind a look at the budget.
int CheckedCall(lua_State* L)
{
    Host(L).CheckBudget(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Puts a closure of `checked` over the argument at `index` in its place.
void WrapArgument(lua_State* L, int index, lua_CFunction checked)
{
    lua_pushvalue(L, index);
    lua_pushcclosure(L, checked, 1);
    lua_replace(L, index);
}

// The default order of a sort, behind a look at the budget.
int CheckedLessThan(lua_State* L)
{
    Host(L).CheckBudget(L);
    lua_pushboolean(L, lua_lessthan(L, 1, 2));
    return 1;
}

// Lua 5.1 sorts in C, and the default order or a comparator of C's counts no instruction:
// a long sort would pass its deadline unseen. Every comparison looks at the budget.
int Sort(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    if (!lua_isnoneornil(L, 2))
        luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    if (lua_isnil(L, 2)) {
        lua_pushcfunction(L, CheckedLessThan);
        lua_replace(L, 2);
    } else {
        WrapArgument(L, 2, CheckedCall);
    }
    return CallOriginal(L);
}

// `foreach` and `foreachi` call their function from C for every element.
int ForEach(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    WrapArgument(L, 2, CheckedCall);
    return CallOriginal(L);
}

// Lua 5.1 moves every element between the end and a position before the first one by one,
// up to two thousand million of them for a negative position.
int Insert(lua_State* L)
{
    Guarded(L, [L] {
        if (lua_gettop(L) == 3 && lua_type(L, 2) == LUA_TNUMBER && lua_tonumber(L, 2) < 1)
            throw ScriptError("table.insert refused: position out of bounds");
        return 0;
    });
    return CallOriginal(L);
}

// Each conversion of a date format is a call of the C library's own, counted by no hook.
int Date(lua_State* L)
{
    Guarded(L, [L] {
        std::size_t length = 0;
        if (Text(L, 1, length) != nullptr && length > SafeLibraries::MaxDateFormat)
            throw ScriptError("os.date refused: the format is longer than "
                              + std::to_string(SafeLibraries::MaxDateFormat) + " bytes");
        return 0;
    });
    return CallOriginal(L);
}

// While a coroutine runs, the interrupt arms its hook: each Lua thread has its own. When it
// yields or ends, the resumer's budget is looked at before it goes on.
int RunCoroutine(lua_State* L, lua_State* coroutine, int function)
{
    CScriptAddinManager& host = Host(L);
    lua_State* outer = host.SetRunningThread(coroutine);
    lua_pushvalue(L, function);
    lua_insert(L, 1);
    const int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
    host.SetRunningThread(outer);
    if (status != 0)
        return lua_error(L);
    host.CheckBudget(L);
    return lua_gettop(L);
}

int Resume(lua_State* L)
{
    lua_State* coroutine = lua_tothread(L, 1);
    if (coroutine == nullptr)
        return CallOriginal(L);
    return RunCoroutine(L, coroutine, lua_upvalueindex(1));
}

// Upvalues: the library's wrapped function and its coroutine.
int ResumeWrapped(lua_State* L)
{
    return RunCoroutine(L, lua_tothread(L, lua_upvalueindex(2)), lua_upvalueindex(1));
}

int Wrap(lua_State* L)
{
    CallOriginal(L);
    // The library's function keeps its coroutine as its one upvalue.
    lua_getupvalue(L, -1, 1);
    lua_pushcclosure(L, ResumeWrapped, 2);
    return 1;
}

// `print` writes one line into the log, naming the add-in, cut to a length.
int Print(lua_State* L)
{
    const int count = lua_gettop(L);
    lua_getglobal(L, "tostring");
    for (int index = 1; index <= count; ++index) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, index);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1))
            return luaL_error(L, "'tostring' must return a string to 'print'");
        lua_replace(L, index);
    }
    lua_pop(L, 1);
    luaL_Buffer line;
    luaL_buffinit(L, &line);
    for (int index = 1; index <= count; ++index) {
        if (index > 1)
            luaL_addchar(&line, '\t');
        lua_pushvalue(L, index);
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    CScriptAddinManager& host = Host(L);
    host.Log("print (add-in " + host.RunningAddinName() + "): "
             + std::string(text, std::min(length, SafeLibraries::MaxPrintLength)));
    return 0;
}

// The functions each table keeps, as reviewed for the time they may take in C and the
// memory they may take (script/README.md); anything else the library has is removed.
struct ReviewedTable {
    const char* table; // null for the globals
    std::vector<const char*> names;
};

const ReviewedTable Reviewed[] = {
    {nullptr, {"assert", "collectgarbage", "error", "getfenv", "getmetatable", "ipairs", "loadstring", "next",
               "pairs", "pcall", "print", "rawequal", "rawget", "rawset", "select", "setfenv", "setmetatable",
               "tonumber", "tostring", "type", "unpack", "xpcall", "_G", "_VERSION", LUA_COLIBNAME, LUA_STRLIBNAME,
               LUA_TABLIBNAME, LUA_MATHLIBNAME, LUA_OSLIBNAME}},
    {LUA_COLIBNAME, {"create", "resume", "running", "status", "wrap", "yield"}},
    {LUA_STRLIBNAME, {"byte", "char", "dump", "find", "format", "gfind", "gmatch", "gsub", "len", "lower", "match",
                      "rep", "reverse", "sub", "upper"}},
    {LUA_TABLIBNAME, {"concat", "foreach", "foreachi", "getn", "insert", "maxn", "remove", "sort"}},
    {LUA_MATHLIBNAME, {"abs", "acos", "asin", "atan", "atan2", "ceil", "cos", "cosh", "deg", "exp", "floor", "fmod",
                       "frexp", "huge", "ldexp", "log", "log10", "max", "min", "mod", "modf", "pi", "pow", "rad",
                       "random", "randomseed", "sin", "sinh", "sqrt", "tan", "tanh"}},
    {LUA_OSLIBNAME, {"clock", "date", "difftime", "time"}},
};

void KeepOnlyReviewed(lua_State* L, const ReviewedTable& reviewed)
{
    if (reviewed.table != nullptr)
        lua_getglobal(L, reviewed.table);
    else
        lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::vector<std::string> doomed;
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        lua_pop(L, 1);
        const char* name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
        const bool kept = std::any_of(reviewed.names.begin(), reviewed.names.end(),
                                      [name](const char* each) { return std::strcmp(each, name) == 0; });
        if (!kept)
            doomed.emplace_back(name);
    }
    for (const std::string& name : doomed) {
        lua_pushnil(L);
        lua_setfield(L, -2, name.c_str());
    }
    lua_pop(L, 1);
}

} // namespace

std::vector<std::string> SafeLibraries::ReviewedNames()
{
    std::vector<std::string> names;
    for (const ReviewedTable& reviewed : Reviewed) {
        for (const char* name : reviewed.names)
            names.push_back(reviewed.table != nullptr ? std::string(reviewed.table) + "." + name : name);
    }
    return names;
}

void SafeLibraries::Open(lua_State* L)
{
    OpenLibrary(L, "", luaopen_base);
    OpenLibrary(L, LUA_TABLIBNAME, luaopen_table);
    OpenLibrary(L, LUA_STRLIBNAME, luaopen_string);
    OpenLibrary(L, LUA_MATHLIBNAME, luaopen_math);
    OpenLibrary(L, LUA_OSLIBNAME, luaopen_os);
    // Not kept, among others: `newproxy` makes userdata with finalizers of the script's own,
    // which Lua runs with hooks off; `gcinfo` is the old name of a collector option.
    lua_pushcfunction(L, LoadTextChunk);
    lua_setglobal(L, "loadstring");
    lua_getglobal(L, "collectgarbage");
    lua_pushcclosure(L, CollectGarbage, 1);
    lua_setglobal(L, "collectgarbage");
    lua_pushcfunction(L, ProtectedCallWithHandler);
    lua_setglobal(L, "xpcall");
    lua_pushcfunction(L, Print);
    lua_setglobal(L, "print");
    Replace(L, LUA_STRLIBNAME, "find", BoundedSearch<true, 4>);
    Replace(L, LUA_STRLIBNAME, "match", BoundedSearch<true, 0>);
    Replace(L, LUA_STRLIBNAME, "gsub", BoundedSearch<true, 0>);
    Replace(L, LUA_STRLIBNAME, "gmatch", BoundedSearch<false, 0>);
    // Lua 5.1's old name of gmatch.
    Replace(L, LUA_STRLIBNAME, "gfind", BoundedSearch<false, 0>);
    Replace(L, LUA_STRLIBNAME, "rep", Rep);
    Replace(L, LUA_TABLIBNAME, "sort", Sort);
    Replace(L, LUA_TABLIBNAME, "foreach", ForEach);
    Replace(L, LUA_TABLIBNAME, "foreachi", ForEach);
    Replace(L, LUA_TABLIBNAME, "insert", Insert);
    Replace(L, LUA_OSLIBNAME, "date", Date);
    Replace(L, LUA_COLIBNAME, "resume", Resume);
    Replace(L, LUA_COLIBNAME, "wrap", Wrap);
    for (const ReviewedTable& reviewed : Reviewed)
        KeepOnlyReviewed(L, reviewed);
}
