#pragma once

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>

struct lua_State;
struct lua_Debug;

// Makes the running script take its count hook at its next instruction, from outside the
// call's own flow: at the call's deadline, and when the client is asked to end from another
// thread. One instruction can run long inside C (a comparison of long texts, a library
// call), and the hook otherwise comes only every so many instructions. A timer of its own
// sends SIGURG to the thread that runs the scripts, and the handler only arms the hook of
// the Lua thread that runs there, as Lua's own interpreter does from a signal on Ctrl-C.
// The hook then looks at the budget and stops the script or goes on.
class ScriptInterrupt {
public:
    using Hook = void (*)(lua_State*, lua_Debug*);

    // On the thread that runs the scripts.
    explicit ScriptInterrupt(Hook hook);
    ~ScriptInterrupt();
    ScriptInterrupt(const ScriptInterrupt&) = delete;
    ScriptInterrupt& operator=(const ScriptInterrupt&) = delete;

    // The Lua thread the signal arms (the state's own, or a coroutine while it runs); null
    // outside a call. Only on the scripts' thread; answers the one it replaces.
    lua_State* SetRunning(lua_State* L);
    // The signal comes once `delay` has passed (at once for none); it replaces an earlier one.
    void ArmAfter(std::chrono::steady_clock::duration delay);
    void Disarm();
    // From any thread: the signal comes now.
    void ArmNow();
    // Whether a signal came since the last `ClearSignalled`: C loops that run no Lua
    // instruction look at it to know when to check the budget.
    bool Signalled() const { return m_signalled.load(std::memory_order_relaxed); }
    void ClearSignalled() { m_signalled.store(false, std::memory_order_relaxed); }

private:
    static void OnSignal(int, siginfo_t* info, void*);

    Hook m_hook;
    timer_t m_timer{};
    bool m_hasTimer = false;
    std::atomic<lua_State*> m_running{nullptr};
    std::atomic<bool> m_signalled{false};
};
