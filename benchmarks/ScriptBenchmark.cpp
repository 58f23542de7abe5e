// Cost of the script host on the paths the table takes often: a table button's click
// answered by a script function (through the GUI and the click hook, and the host's call
// alone), and the frame tick with 100 cron timers registered, all due or none due. And how
// long past its deadline of 50 ms a script that spends its time inside C runs, beside a
// plain endless loop (the floor).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <lua.hpp>

#include <string>

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_InputCodes.h"
#include "cl/CL_InputEvent.h"
#include "cl/CL_Window.h"
#include "script/CScriptAddinManager.h"
#include "widgets/CLE_ImageButton.h"

namespace {

QGuiApplication& Application()
{
    static int argc = 1;
    static char name[] = "script_benchmark";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return application;
}

// A host whose clock the benchmark moves, with a script run into it.
struct Host {
    explicit Host(const std::string& script)
    {
        host.SetClock([this] { return now; });
        host.SetLogSink([](const std::string&) {});
        host.RegisterScriptApi();
        lua_State* L = host.GetState();
        if (luaL_loadstring(L, script.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0)
            throw std::runtime_error(lua_tostring(L, -1));
    }

    std::int64_t now = 1797220800;
    CScriptAddinManager host;
};

const char* const ClickScript = "clicks = 0\n"
                                "RegisterCmdFunc('ClickBtn', 'StartBtn', function() clicks = clicks + 1 return true end)";

void BM_ScriptFunctionCall(benchmark::State& state)
{
    Host host(ClickScript);
    for (auto _ : state)
        benchmark::DoNotOptimize(host.host.CallScriptFunction("ClickBtn", "StartBtn"));
}
BENCHMARK(BM_ScriptFunctionCall);

// Press and release on a table button: the GUI delivers both, the button asks the click
// hook, the host calls the script function that claims the click.
void BM_ButtonClickAnsweredByScript(benchmark::State& state)
{
    Application();
    Host host(ClickScript);
    CL_DisplayWindow display(CL_Size(400, 300));
    CL_GUIManager manager(display);
    auto* root = new CL_Window(&manager);
    root->set_geometry(CL_Rect(0, 0, 400, 300));
    auto* button = new CLE_ImageButton(root);
    button->set_id_name("StartBtn");
    button->set_geometry(CL_Rect(100, 100, 180, 130));
    CLE_ImageButton::FuncGlobalClicked().set(
        [&](const std::string& name) { return host.host.CallScriptFunction(CScriptAddinManager::ClickCategory, name); });
    CL_InputEvent event;
    event.device = CL_InputEvent::pointer;
    event.id = CL_MOUSE_LEFT;
    event.mouse_pos = CL_Point(120, 110);
    for (auto _ : state) {
        event.type = CL_InputEvent::pressed;
        manager.process_input(event);
        event.type = CL_InputEvent::released;
        manager.process_input(event);
    }
    CLE_ImageButton::FuncGlobalClicked().clear();
}
BENCHMARK(BM_ButtonClickAnsweredByScript);

const char* const HundredTimers = "ticks = 0\n"
                                  "for i = 1, 100 do\n"
                                  "  RegisterCronTimerFunc(string.format('%d/1 * * * * ?', i % 60),\n"
                                  "                        function() ticks = ticks + 1 end)\n"
                                  "end";

// Every timer fires every second: each tick runs 100 script functions and asks 100
// schedules for their next time.
void BM_TickWith100DueTimers(benchmark::State& state)
{
    Host host(HundredTimers);
    for (auto _ : state) {
        host.now += 60;
        host.host.OnScriptCronTimer();
    }
}
BENCHMARK(BM_TickWith100DueTimers);

// The usual 10 ms tick: 100 timers registered, none due.
void BM_TickWith100WaitingTimers(benchmark::State& state)
{
    Host host(HundredTimers);
    host.now += 60;
    host.host.OnScriptCronTimer();
    for (auto _ : state)
        host.host.OnScriptCronTimer();
}
BENCHMARK(BM_TickWith100WaitingTimers);

struct Spinner {
    const char* name;
    const char* prepared; // run once, outside the measured call
    const char* body;     // the measured command's body
};

const Spinner Spinners[] = {
    {"endless loop (floor)", "", "while true do end"},
    {"comparisons of long texts", "z = string.rep('a\\0', 8e6) y = z:sub(3) .. 'a\\0'",
     "while true do local b = z < y end"},
    {"sort of a long text", "p = 'b' for i = 1, 24 do p = p .. p end u = {} for i = 1, 300 do u[i] = p end",
     "while true do table.sort(u) end"},
    {"chain of or to compile", "chain = 'return a' .. string.rep(' or a', 200000)", "loadstring(chain)"},
    {"coroutine made before", "z = string.rep('a\\0', 8e6) y = z:sub(3) .. 'a\\0'",
     "while true do pcall(function() local r = z < y end)\n"
     "  pcall(coroutine.wrap(function() while true do local b = z < y end end)) end"},
    {"repetitions of 48 MB", "", "while true do pcall(string.rep, 'x', 48e6) end"},
    {"collections of 48 MB", "", "local keep = {} for i = 1, 48 do keep[i] = string.rep('k', 1e6) .. i end\n"
                                 "while true do collectgarbage() end"},
};

// One call of the command under a deadline of 50 ms: the time it takes, deadline included.
void BM_StopAtTheDeadline(benchmark::State& state)
{
    const Spinner& spinner = Spinners[state.range(0)];
    state.SetLabel(spinner.name);
    Host host(std::string("RegisterCmdFunc('Bench', 'prepare', function() ") + spinner.prepared
              + " return true end)\nRegisterCmdFunc('Bench', 'run', function() " + spinner.body + " return true end)");
    if (!host.host.CallScriptFunction("Bench", "prepare"))
        throw std::runtime_error(std::string(spinner.name) + " could not be prepared");
    host.host.SetTimeLimit(std::chrono::milliseconds(50));
    for (auto _ : state)
        benchmark::DoNotOptimize(host.host.CallScriptFunction("Bench", "run"));
}
BENCHMARK(BM_StopAtTheDeadline)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
