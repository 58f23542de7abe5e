#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct lua_State;

// The standard libraries as the add-ins get them: nothing that reaches files, processes,
// the environment or the loader of C modules; nothing that makes finalizers of a script's
// own (they run with the instruction budget switched off) or stops the collector; and
// pattern searches that could backtrack for long are refused before they start.
class SafeLibraries {
public:
    // The most steps one pattern search may take.
    static constexpr double PatternStepLimit = 2e7;
    // The longest format `os.date` takes.
    static constexpr std::size_t MaxDateFormat = 1024;
    // The longest line `print` writes into the log.
    static constexpr std::size_t MaxPrintLength = 4096;

    static void Open(lua_State* L);
    // Every name the scripts find in the globals and the libraries' tables, as "name" or
    // "table.name", besides the programming interface's.
    static std::vector<std::string> ReviewedNames();
};
