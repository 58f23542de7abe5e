#pragma once

struct lua_State;

// The standard libraries as the add-ins get them: nothing that reaches files, processes,
// the environment or the loader of C modules; nothing that makes finalizers of a script's
// own (they run with the instruction budget switched off) or stops the collector; and
// pattern searches that could backtrack for long are refused before they start.
class SafeLibraries {
public:
    // The most steps one pattern search may take.
    static constexpr double PatternStepLimit = 2e7;

    static void Open(lua_State* L);
};
