#pragma once

#include "script/CronSchedule.h"
#include "script/ScriptInterrupt.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;
struct lua_Debug;
class IScriptTable;

// The script host: the one Lua 5.1 state of the add-ins, the scripts folder, the functions
// the scripts register by category and name (button clicks are category "ClickBtn"), the
// values they store and their cron timers. A script never takes the client down: every
// call into the state is protected, runs under an instruction budget and a wall-clock
// deadline, each add-in has a memory budget of its own, and a failure is one line in the
// log. The files a script has the table load lie in its add-in's folder or the game folder.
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
    // The share is divided equally between the add-ins that have timers.
    static constexpr std::chrono::milliseconds DefaultTimerShare{200};
    // What one add-in's objects may take, and what all of them together may take.
    static constexpr std::size_t DefaultMemoryLimit = 64u << 20;
    static constexpr std::size_t TotalMemoryLimit = 256u << 20;
    // What a message box or a web page costs the script of its time at the least: what the
    // user takes beyond it to answer is left out of the call's time.
    static constexpr std::chrono::milliseconds UserCallCost{100};
    // What a chat line costs the script of its time.
    static constexpr std::chrono::milliseconds ChatLineCost{5};
    // The largest script, GUI or resource file a script may have loaded.
    static constexpr std::size_t MaxScriptFileSize = 8u << 20;
    // A cron timer that failed, or used up the timers' share, this many times in a row is
    // dropped.
    static constexpr int TimerFailureLimit = 3;
    // What one add-in may keep outside the script state's memory: timers, commands, stored
    // pairs, and the bytes of the GUI and resource files it has the table load.
    static constexpr std::size_t MaxTimersPerAddin = 100;
    static constexpr std::size_t MaxCommandsPerAddin = 256;
    static constexpr std::size_t MaxConfigBytesPerAddin = 256u << 10;
    static constexpr std::size_t MaxLoadedBytesPerAddin = 4u << 20;
    // The longest category, name, key or cron expression.
    static constexpr std::size_t MaxNameLength = 256;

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
    // Each throws std::runtime_error, with the reason, when the running add-in has no room
    // left for it; `CheckTimerRoom` and `CheckCommandRoom` before a function is referenced.
    void CheckTimerRoom() const;
    void CheckCommandRoom(const std::string& category, const std::string& name) const;
    void RegisterCommand(const std::string& category, const std::string& name, int functionRef);
    void RegisterCronTimer(const std::string& expression, int functionRef, const std::string& functionName);
    void AddConfig(const std::string& key, const std::string& value);
    // Counts a file the running add-in has the table load against its room.
    void ChargeLoadedFile(const std::filesystem::path& file);
    // The file a script names for the table to load: a relative name is taken against the
    // game folder. Throws std::runtime_error, with the reason, for a file outside the
    // running add-in's folder and the game folder, one that is not a regular file, and one
    // larger than MaxScriptFileSize.
    std::filesystem::path ScriptFile(const std::string& name) const;
    // Runs `call`, which waits for the user or shows them something, as costing the script
    // `cost` of its time: what it took beyond that is left out of the running call's time,
    // and a call that took less counts as taking `cost`.
    template <class Call>
    void ChargeUserCall(std::chrono::milliseconds cost, Call&& call)
    {
        const auto started = m_watch();
        call();
        LeaveOutUserTime(started, cost);
    }
    // The client ends: the running script is stopped at its next instruction, and no script
    // runs in this state again.
    void StopScripts();
    // The same from any thread (a signal's watch): only a flag and the interrupt.
    void RequestStop();
    bool ScriptsStopped() const { return m_stopped || m_stopRequested.load(std::memory_order_relaxed); }
    // Compiles a text chunk onto the stack (Lua's status, the error text on failure), within
    // the running call's budget: the parser runs in C without the hook, and a long chain of
    // `or` takes it time that grows with the square of the text. A precompiled chunk is
    // refused (Lua 5.1 does not verify one). A stop found while it reads is raised: like
    // `CheckBudget`, it jumps over its callers' frames, which may hold no C++ object.
    int LoadChunk(lua_State* L, std::string_view text, const char* chunkName);
    // Raises the stop as a script error when the budget is used up, the deadline passed or
    // the client ends: for C loops that run no Lua instruction. Cheap while no interrupt
    // came.
    void CheckBudget(lua_State* L);
    // The running Lua thread, for the interrupt: coroutines set it while they run.
    lua_State* SetRunningThread(lua_State* L) { return m_interrupt ? m_interrupt->SetRunning(L) : nullptr; }
    // How the log names the running add-in.
    std::string RunningAddinName() const;
    // What the add-in's objects take now.
    std::size_t AddinMemory(const std::filesystem::path& addin) const;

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
    void SetMemoryLimit(std::size_t perAddin) { m_memoryLimit = perAddin; }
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
    // What the host keeps for each add-in; index 0 is the host's own work.
    struct AddinAccount {
        std::filesystem::path folder;
        std::size_t memory = 0;
        std::size_t configBytes = 0;
        std::size_t loadedBytes = 0;
        Duration shareUsed{}; // of the timers' share in this second
    };
    class CallBudget;
    class RunningAs;
    struct ChunkReader;
    static const char* ReadChunkPiece(lua_State* L, void* data, std::size_t* size);

    // Calls the function on the top of the stack with no arguments under the budget;
    // leaves `results` values (or the error text) and says whether it succeeded.
    CallOutcome ProtectedCall(int results, const TimeAllowed& allowed);
    CallOutcome ProtectedCall(int results) { return ProtectedCall(results, WholeCallTime()); }
    // Calls a registered function with no arguments, as its add-in.
    CallOutcome CallFunction(const ScriptFunction& function, int results, const TimeAllowed& allowed);
    TimeAllowed WholeCallTime() const;
    // The part of the timers' share that each add-in with timers gets.
    Duration AddinShare() const;
    // What is left of this second's part (`part`) of the add-in, the second starting anew
    // when it has passed.
    Duration TimerShareLeft(std::size_t account, Duration part);
    void RunDueTimer(std::size_t& index, std::int64_t now);
    // A failed call leaves its garbage behind, and Lua 5.1 does not collect when an
    // allocation fails: without a collection now the memory would stay taken. The
    // collection itself may need a little memory, which the budgets then do not refuse.
    void CollectAfterFailure();
    void RunAddinScript(const std::filesystem::path& folder, const std::string& file);
    void ReleaseFunction(int functionRef);
    // The game folder: the scripts folder's parent.
    std::filesystem::path GameFolder() const;
    std::size_t AccountOf(const std::filesystem::path& addin);
    bool MustStop();
    std::string StopReason() const;
    [[noreturn]] void RaiseStop(lua_State* L);
    void ArmInterrupt(std::chrono::steady_clock::time_point now);
    void LeaveOutUserTime(std::chrono::steady_clock::time_point started, std::chrono::milliseconds cost);
    static void* Allocate(void* host, void* block, std::size_t oldSize, std::size_t newSize);
    static void CountInstructions(lua_State* L, lua_Debug* debug);

    lua_State* m_state = nullptr;
    std::unique_ptr<ScriptInterrupt> m_interrupt;
    std::string m_scriptFolder;
    std::map<std::string, std::map<std::string, ScriptFunction>> m_commands;
    std::map<std::string, std::string> m_configs;
    std::map<std::string, std::size_t> m_configOwners; // key -> account
    std::vector<CronTimerEntry> m_cronTimers;
    IScriptTable* m_table = nullptr;
    // The add-in folder of the running script, and its account; empty and 0 outside one.
    std::filesystem::path m_runningAddin;
    std::size_t m_runningAccount = 0;
    std::vector<AddinAccount> m_accounts{1};
    Clock m_clock;
    Watch m_watch;
    LogSink m_log;
    std::int64_t m_instructionLimit = DefaultInstructionLimit;
    std::int64_t m_instructionsLeft = 0;
    std::chrono::milliseconds m_timeLimit = DefaultTimeLimit;
    int m_callDepth = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::string m_deadlineText;
    Duration m_userWait{};
    std::chrono::milliseconds m_timerShare = DefaultTimerShare;
    std::chrono::steady_clock::time_point m_shareSecondStart{};
    bool m_stopped = false;
    std::atomic<bool> m_stopRequested{false};
    std::size_t m_memoryLimit = DefaultMemoryLimit;
    std::size_t m_memoryUsed = 0;
    // While set, no budget refuses memory: the collection after a failure, the stop's text.
    bool m_memoryUnbounded = false;
    bool m_walkingTimers = false;
};
