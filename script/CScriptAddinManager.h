#pragma once

#include "script/CronSchedule.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct lua_State;
struct lua_Debug;
class IScriptTable;

// The script host: the one Lua 5.1 state of the add-ins, the scripts folder, the functions
// the scripts register by category and name (button clicks are category "ClickBtn"), the
// values they store and their cron timers. A script never takes the client down: every
// call into the state is protected, runs under an instruction budget and a memory cap, and
// a failure is one line in the log.
class CScriptAddinManager {
public:
    using Clock = std::function<std::int64_t()>;
    using LogSink = std::function<void(const std::string&)>;

    static constexpr const char* ClickCategory = "ClickBtn";
    // A call that runs longer than this many Lua instructions is stopped.
    static constexpr std::int64_t DefaultInstructionLimit = 20'000'000;
    static constexpr std::size_t DefaultMemoryLimit = 64u << 20;

    struct CronTimerEntry {
        CronSchedule schedule;
        std::int64_t nextFireTime = 0; // seconds since 1970; 0 none
        int function = 0;              // registry reference
    };

    CScriptAddinManager();
    ~CScriptAddinManager();
    CScriptAddinManager(const CScriptAddinManager&) = delete;
    CScriptAddinManager& operator=(const CScriptAddinManager&) = delete;

    // The process-wide host.
    static CScriptAddinManager& GetInstance();

    // Sets the folder when the text is not empty; a missing trailing '/' is added.
    void SetScriptFolder(const std::string& folder);
    const std::string& GetScriptFolder() const { return m_scriptFolder; }
    // Creates the state with the safe standard libraries and the programming interface;
    // nothing when it exists.
    void RegisterScriptApi();
    // Loads every add-in folder named `name` followed by '.' and anything, within its
    // validity period; deletes the expired and malformed ones.
    void LoadScriptAddin(const std::string& name);
    // Runs every timer that is due at the clock's time.
    void OnScriptCronTimer();
    // Calls the function registered under category and name. False when there is none,
    // when it fails or when it does not answer a boolean.
    bool CallScriptFunction(const std::string& category, const std::string& name);
    // Empties every map and list and closes the state.
    void Clear();

    // Called by the programming interface.
    void RegisterCommand(const std::string& category, const std::string& name, int functionRef);
    void RegisterCronTimer(const std::string& expression, int functionRef);
    void AddConfig(const std::string& key, const std::string& value) { m_configs[key] = value; }

    // The names registered in a category (for tests and the log).
    std::vector<std::string> FindAddin(const std::string& category) const;
    const std::map<std::string, std::string>& GetConfigs() const { return m_configs; }
    const std::vector<CronTimerEntry>& GetCronTimers() const { return m_cronTimers; }
    lua_State* GetState() const { return m_state; }
    IScriptTable* GetTable() const { return m_table; }

    void SetTable(IScriptTable* table) { m_table = table; }
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void SetLogSink(LogSink sink) { m_log = std::move(sink); }
    void SetInstructionLimit(std::int64_t limit) { m_instructionLimit = limit; }
    std::int64_t Now() const { return m_clock(); }
    void Log(const std::string& text) const;

    // The host that owns a state.
    static CScriptAddinManager* FromState(lua_State* L);

private:
    // Calls the function on the top of the stack with no arguments under the budget;
    // leaves `results` values (or the error text) and answers whether it succeeded.
    bool ProtectedCall(int results);
    void RunAddinScript(const std::filesystem::path& folder, const std::string& file);
    void ReleaseFunction(int functionRef);
    static void* Allocate(void* host, void* block, std::size_t oldSize, std::size_t newSize);
    static void CountInstructions(lua_State* L, lua_Debug* debug);

    lua_State* m_state = nullptr;
    std::string m_scriptFolder;
    std::map<std::string, std::map<std::string, int>> m_commands;
    std::map<std::string, std::string> m_configs;
    std::vector<CronTimerEntry> m_cronTimers;
    IScriptTable* m_table = nullptr;
    Clock m_clock;
    LogSink m_log;
    std::int64_t m_instructionLimit = DefaultInstructionLimit;
    std::int64_t m_instructionsLeft = 0;
    std::size_t m_memoryLimit = DefaultMemoryLimit;
    std::size_t m_memoryUsed = 0;
    bool m_walkingTimers = false;
};
