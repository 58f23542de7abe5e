// Generated add-in scripts in the sandbox: the input's bytes choose statements built from
// the functions the scripts see (patterns, repetitions, joins, sorts, comparisons of long
// texts, compiling, handlers, coroutines, dates, boxes, registrations) over short and long
// texts and tables, each in a pcall, once or in an endless loop. A run fails (aborts) when
// the script outlives its time budget by more than one bounded step, or when it goes on
// after a stop asked for from another thread, or when a script runs after that stop.

#include "script/CScriptAddinManager.h"
#include "script/IScriptTable.h"
#include "tests/fuzz/FuzzInputs.h"

#include <lua.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A script's own budget in these runs, and what a run may pass it by: the longest single
// step in C that the sandbox allows (a collection, a repetition or a join of the add-in's
// whole memory, a refused pattern's estimate), with room for instrumented builds.
constexpr std::chrono::milliseconds TimeBudget{20};
constexpr std::chrono::milliseconds Tolerance{1500};
constexpr std::size_t MemoryBudget = 32u << 20;

class NoTable : public IScriptTable {
public:
    CL_GUIComponent* GetRootComponent() override { return nullptr; }
    void LoadGuiXml(const std::string&, const std::string&) override {}
    void LoadResources(const std::string&) override {}
    void OpenUrl(const std::string&, std::uint32_t) override {}
    void ShowChatLine(const std::string&, bool) override {}
    void ShowMessageBox(const std::string&) override {}
    int GetRoomId() override { return 0; }
    int GetGameVersion() override { return 0; }
};

// The input read as a row of choices; past its end every choice is 0.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Pick(std::size_t count) { return at_ < size_ ? data_[at_++] % count : 0; }
    bool AtEnd() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const char* const Texts[] = {"A", "B", "C", "D", "'x'", "''", "A .. B", "tostring(N)"};
const char* const Patterns[] = {"'.-.-.-.-b'", "'(a*)*b'", "'%b()'", "'[ab]-[ab]-[ab]-c'", "'%a*%a*%a*$'",
                                "'^(.-)%z'",   "'(.)%1'",  "'%f[%w]%w+'", "'a'",               "''"};
const char* const Counts[] = {"1", "3", "1000", "1e5", "4e6", "1e9", "-2e9", "N"};

template <std::size_t Count>
std::string Pick(Choices& choices, const char* const (&list)[Count])
{
    return list[choices.Pick(Count)];
}

std::string Statement(Choices& choices)
{
    const std::string s = Pick(choices, Texts);
    const std::string p = Pick(choices, Patterns);
    const std::string n = Pick(choices, Counts);
    switch (choices.Pick(30)) {
    case 0: return "string.find(" + s + ", " + p + ")";
    case 1: return "string.match(" + s + ", " + p + ")";
    case 2: return "string.gsub(" + s + ", " + p + ", '%0%0')";
    case 3: return "for x in string.gmatch(" + s + ", " + p + ") do end";
    case 4: return "for x in string.gfind(" + s + ", " + p + ") do end";
    case 5: return "local r = string.rep(" + s + ", " + n + ")";
    case 6: return "local r = " + s + " < " + Pick(choices, Texts);
    case 7: return "table.sort(T)";
    case 8: return "table.sort(U)";
    case 9: return "table.sort(T, function(a, b) return a > b end)";
    case 10: return "table.sort(U, rawequal)";
    case 11: return "local r = table.concat(U, " + s + ")";
    case 12: return "table.insert(T, " + n + ", 1)";
    case 13: return "local r = select('#', unpack(T, 1, " + n + "))";
    case 14: return "local r = string.byte(" + s + ", 1, " + n + ")";
    case 15: return "local r = os.date(string.rep('%c', " + n + "))";
    case 16: return "loadstring('return a' .. string.rep(' or a', " + n + "))";
    case 17: return "xpcall(function() error('x') end, function(e) while true do end end)";
    case 18: return "xpcall(function() while true do end end, function(e) local r = " + s + " < B end)";
    case 19: return "coroutine.wrap(function() while true do local r = B < C end end)()";
    case 20: return "collectgarbage('collect')";
    case 21: return "table.foreach(T, function() end)";
    case 22: return "table.foreachi(U, tostring)";
    case 23: return "MessageBox(" + s + ", 0)";
    case 24: return "SystemMessage(0, 0, " + s + ")";
    case 25: return "AddConfig(tostring(N), " + s + ")";
    case 26: return "RegisterCronTimerFunc('* * * * * ?', function() end)";
    case 27: return "RegisterCmdFunc('Fuzz', tostring(N), function() end)";
    case 28: return "local r = string.format('%s%d%q', " + s + ", N, " + s + ")";
    default: return "print(" + s + ")";
    }
}

// The script: its texts and tables, then its statements, each in a pcall and counted in
// the global `steps`, once or for ever.
std::string Script(Choices& choices, bool& endless)
{
    std::string script = "steps = (steps or 0) + 1\n"
                         "N = " + std::to_string(choices.Pick(100000)) + "\n"
                         "A = string.rep('ab', " + Pick(choices, Counts) + " % 1e6)\n"
                         "B = string.rep('a\\0', " + std::to_string(1 + choices.Pick(4) * 200000) + ")\n"
                         "C = B:sub(3) .. 'a\\0'\n"
                         "D = string.rep('(', 20000)\n"
                         "T = {} for i = 1, " + std::to_string(choices.Pick(8) * 10000) + " do T[i] = (i * 7919) % 1000 end\n"
                         "U = {} for i = 1, " + std::to_string(choices.Pick(300)) + " do U[i] = B end\n";
    endless = choices.Pick(2) == 1;
    script += endless ? "while true do\n" : "do\n";
    for (int statement = 0; statement < 8 && !choices.AtEnd(); ++statement)
        script += "  pcall(function() " + Statement(choices) + " end)\n";
    return script + "end\n";
}

[[noreturn]] void Fail(const char* what, const std::string& script, Clock::duration took)
{
    std::fprintf(stderr, "%s after %lld ms; the script:\n%s\n", what,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
                 script.c_str());
    std::abort();
}

// The add-in's folder, in the target's scratch folder, with its description.
const std::filesystem::path& AddinFolder()
{
    static const std::filesystem::path folder = [] {
        const auto addin = fuzz_support::ScratchFolder() / "Scripts" / "Activity.Fuzz";
        std::filesystem::create_directories(addin);
        std::ofstream(addin / "Config.xml") << "<Config><TimeRange start=\"2000-01-01 00:00:00\" "
                                               "end=\"2999-12-31 23:59:59\"/><Script file=\"main.lua\"/></Config>";
        return addin;
    }();
    return folder;
}

void Prepare(CScriptAddinManager& host, NoTable& table)
{
    host.SetLogSink([](const std::string&) {});
    host.SetTable(&table);
    host.SetTimeLimit(TimeBudget);
    host.SetMemoryLimit(MemoryBudget);
    host.SetScriptFolder(AddinFolder().parent_path().string());
    host.RegisterScriptApi();
}

// The script as an add-in under its budget: it ends within the budget and one step.
void RunUnderBudget(const std::string& script)
{
    NoTable table;
    CScriptAddinManager host;
    Prepare(host, table);
    std::ofstream(AddinFolder() / "main.lua", std::ios::trunc) << script;
    const auto started = Clock::now();
    host.LoadScriptAddin("Activity");
    const auto took = Clock::now() - started;
    if (took > TimeBudget + Tolerance)
        Fail("the script outlived its time budget", script, took);
    if (lua_gettop(host.GetState()) != 0)
        Fail("the script left values on the host's stack", script, took);
}

// The script as a command with all the time it wants, stopped from another thread after
// `delay`: the call ends within one step of the stop, and no command runs after it.
void RunUntilStopped(const std::string& script, std::chrono::milliseconds delay)
{
    NoTable table;
    CScriptAddinManager host;
    Prepare(host, table);
    host.SetTimeLimit(std::chrono::hours(1));
    host.SetInstructionLimit(INT64_MAX);
    lua_State* L = host.GetState();
    const std::string command = "RegisterCmdFunc('Fuzz', 'run', function()\n" + script + "\nreturn true end)";
    if (luaL_loadstring(L, command.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        lua_settop(L, 0);
        return;
    }
    std::atomic<Clock::time_point> stopped{Clock::time_point::max()};
    std::thread stopper([&] {
        std::this_thread::sleep_for(delay);
        stopped = Clock::now();
        host.RequestStop();
    });
    host.CallScriptFunction("Fuzz", "run");
    const auto ended = Clock::now();
    stopper.join();
    if (ended > stopped.load() + Tolerance)
        Fail("the script went on after the stop", script, ended - stopped.load());
    lua_getglobal(L, "steps");
    const lua_Number steps = lua_tonumber(L, -1);
    lua_pop(L, 1);
    if (host.CallScriptFunction("Fuzz", "run"))
        Fail("a script ran after the stop", script, Clock::duration::zero());
    lua_getglobal(L, "steps");
    if (lua_tonumber(L, -1) != steps)
        Fail("a script ran after the stop", script, Clock::duration::zero());
    lua_pop(L, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Choices choices(data, size);
    const bool stopFromOutside = choices.Pick(2) == 1;
    const auto delay = std::chrono::milliseconds(choices.Pick(20));
    bool endless = false;
    const std::string script = Script(choices, endless);
    if (stopFromOutside)
        RunUntilStopped(script, delay);
    else
        RunUnderBudget(script);
    return 0;
}
