#pragma once

#include "script/CronSchedule.h"

#include <chrono>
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
// call into the state is protected, runs under an instruction budget, a wall-clock
// deadline and a memory cap, and a failure is one line in the log. The files a script has
// the table load lie in its add-in's folder or the game folder.
class CScriptAddinManager {
public:
    using Clock = std::function<std::int64_t()>;
    using Watch = std::function<std::chrono::steady_clock::time_point()>;
    using LogSink = std::function<void(const std::string&)>;

    static constexpr const char* ClickCategory = "ClickBtn";
    // A call that runs longer than this many Lua instructions is stopped.
    static constexpr std::int64_t DefaultInstructionLimit = 20'000'000;
    // A call that runs longer than this, in the script and the functions it calls (but
    // not while a message box waits for the user), is stopped.
    static constexpr std::chrono::milliseconds DefaultTimeLimit{2000};
    // What the cron timers may take together of every second of wall time, so that the
    // table keeps the rest; a timer is stopped where the share runs out.
    static constexpr std::chrono::milliseconds DefaultTimerShare{200};
    static constexpr std::size_t DefaultMemoryLimit = 64u << 20;
    // The largest script, GUI or resource file a script may have loaded.
    static constexpr std::size_t MaxScriptFileSize = 8u << 20;
    // A cron timer that failed, or used up the timers' share, this many times in a row is
    // dropped.
    static constexpr int TimerFailureLimit = 3;

    // A function a script registered, with the add-in folder whose script registered it.
    struct ScriptFunction {
        int reference = 0; // in the registry
        std::filesystem::path addin;
    };

    struct CronTimerEntry {
        CronSchedule schedule;
        std::int64_t nextFireTime = 0; // seconds since 1970; 0 none
        ScriptFunction function;
        std::string functionName; // for the log
        int failuresInARow = 0;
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
    void RegisterCronTimer(const std::string& expression, int functionRef, const std::string& functionName);
    void AddConfig(const std::string& key, const std::string& value) { m_configs[key] = value; }
    // The file a script names for the table to load: a relative name is taken against the
    // game folder. Throws std::runtime_error, with the reason, for a file outside the
    // running add-in's folder and the game folder, one that is not a regular file, and one
    // larger than MaxScriptFileSize.
    std::filesystem::path ScriptFile(const std::string& name) const;
    // The host's watch; a wait for the user that began at its reading is left out of the
    // running call's time with `LeaveOutUserWait`.
    std::chrono::steady_clock::time_point WatchNow() const { return m_watch(); }
    void LeaveOutUserWait(std::chrono::steady_clock::time_point waitStarted);
    // The client ends: the running script is stopped at its next instruction, and no script
    // runs in this state again.
    void StopScripts();
    bool ScriptsStopped() const { return m_stopped; }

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
    void SetTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }
    void SetTimerShare(std::chrono::milliseconds share) { m_timerShare = share; }
    void SetWatch(Watch watch) { m_watch = std::move(watch); }
    std::int64_t Now() const { return m_clock(); }
    void Log(const std::string& text) const;

    // The host that owns a state.
    static CScriptAddinManager* FromState(lua_State* L);

private:
    using Duration = std::chrono::steady_clock::duration;

    // How long a call may run, and what its stop says when that time is up.
    struct TimeAllowed {
        Duration time;
        std::string exceeded;
    };
    struct CallOutcome {
        bool succeeded = false;
        Duration scriptTime{}; // the call's time without its waits for the user
    };

    // Calls the function on the top of the stack with no arguments under the budget;
    // leaves `results` values (or the error text) and says whether it succeeded.
    CallOutcome ProtectedCall(int results, const TimeAllowed& allowed);
    CallOutcome ProtectedCall(int results) { return ProtectedCall(results, WholeCallTime()); }
    // Calls a registered function with no arguments, as its add-in.
    CallOutcome CallFunction(const ScriptFunction& function, int results, const TimeAllowed& allowed);
    TimeAllowed WholeCallTime() const;
    // What is left of this second's share of the timers, the second starting anew when it
    // has passed.
    Duration TimerShareLeft();
    void RunDueTimer(std::size_t& index, std::int64_t now);
    // A failed call leaves its garbage behind, and Lua 5.1 does not collect when an
    // allocation fails: without a collection now the next add-in would find the memory
    // still taken by this one.
    void CollectAfterFailure();
    void RunAddinScript(const std::filesystem::path& folder, const std::string& file);
    void ReleaseFunction(int functionRef);
    // The game folder: the scripts folder's parent.
    std::filesystem::path GameFolder() const;
    static void* Allocate(void* host, void* block, std::size_t oldSize, std::size_t newSize);
    static void CountInstructions(lua_State* L, lua_Debug* debug);

    lua_State* m_state = nullptr;
    std::string m_scriptFolder;
    std::map<std::string, std::map<std::string, ScriptFunction>> m_commands;
    std::map<std::string, std::string> m_configs;
    std::vector<CronTimerEntry> m_cronTimers;
    IScriptTable* m_table = nullptr;
    // The add-in folder of the running script; empty outside one.
    std::filesystem::path m_runningAddin;
    Clock m_clock;
    Watch m_watch;
    LogSink m_log;
    std::int64_t m_instructionLimit = DefaultInstructionLimit;
    std::int64_t m_instructionsLeft = 0;
    std::chrono::milliseconds m_timeLimit = DefaultTimeLimit;
    std::chrono::steady_clock::time_point m_deadline;
    std::string m_deadlineText;
    Duration m_userWait{};
    std::chrono::milliseconds m_timerShare = DefaultTimerShare;
    std::chrono::steady_clock::time_point m_shareSecondStart{};
    Duration m_shareUsed{};
    bool m_stopped = false;
    std::size_t m_memoryLimit = DefaultMemoryLimit;
    std::size_t m_memoryUsed = 0;
    bool m_walkingTimers = false;
};
