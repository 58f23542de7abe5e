#pragma once

struct lua_State;

// The programming interface the add-ins see: the safe standard libraries, fifteen
// functions and the classes of the table's widgets, GUI components and value types, all
// registered in the state's global table.
class ScriptApi {
public:
    static void Register(lua_State* L);
};
