// The budgets of the add-ins: what a script may take of the client's time and memory, the
// work done inside C (where Lua's count hook does not look) included.
#include "tests/script/ScriptTestBed.h"

#include "script/SafeLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

using script_test::ScriptBed;

namespace {

const std::string Inside = ScriptBed::Config("2026-12-01 00:00:00", "2026-12-31 23:59:59");

// Ends the test program with a message of its own when the work of its scope still runs
// after `limit`: a script that escapes its budget would otherwise hold the test for minutes.
class StallGuard {
public:
    explicit StallGuard(std::string what, std::chrono::seconds limit = std::chrono::seconds(60))
        : what_(std::move(what)), thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "%s still runs after %lld s: the script escaped its budget\n", what_.c_str(),
                               static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          })
    {
    }
    ~StallGuard()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// A well-behaved add-in beside a hostile one: it answers its button and runs its timer.
constexpr const char* Neighbour = "ticks = 0 RegisterCmdFunc('ClickBtn', 'good', function() return true end)\n"
                                  "RegisterCronTimerFunc('* * * * * ?', function() ticks = ticks + 1 end)";

void ExpectNeighbourWorks(ScriptBed& bed, const std::string& name)
{
    EXPECT_TRUE(bed.host.CallScriptFunction("ClickBtn", "good")) << name;
    bed.now += 1;
    bed.host.OnScriptCronTimer();
    EXPECT_EQ(bed.Global("ticks"), "1") << name;
}

struct HostileCase {
    const char* name;
    const char* script;
    const char* logged;
};

// The hostile add-in's one log line says why it was stopped, and its neighbour still works.
void ExpectOneRefusalAndAWorkingNeighbour(ScriptBed& bed, const HostileCase& c)
{
    ASSERT_EQ(bed.log.size(), 1u) << c.name << ": " << testing::PrintToString(bed.log);
    EXPECT_NE(bed.log[0].find(c.logged), std::string::npos) << c.name << ": " << bed.log[0];
    ExpectNeighbourWorks(bed, c.name);
}

// Each of these runs for minutes inside C, or escapes the count hook, without its bound.
// Loaded beside a well-behaved add-in under a deadline of 300 ms, each ends with one line
// in the log, and the neighbour still works.
TEST(ScriptBudget, ScriptsThatWorkInsideCAreStoppedOrRefused)
{
    const HostileCase cases[] = {
        {"the old name of gmatch", "for x in string.gfind(string.rep('a', 30000), '.-.-.-.-b') do end",
         "pattern search refused"},
        {"a handler that loops", "xpcall(function() error('x') end, function(e) while true do end end)",
         "script stopped"},
        {"a handler of the stop that loops", "xpcall(function() while true do end end, function() while true do end end)",
         "script stopped"},
        {"comparisons of long texts", "local z = string.rep('a\\0', 8e6) local y = z:sub(3) .. 'a\\0'\n"
                                      "while true do local b = z < y end",
         "script stopped: it ran longer than 300 ms"},
        {"the same in a coroutine", "coroutine.wrap(function() local z = string.rep('a\\0', 8e6)\n"
                                    "  local y = z:sub(3) .. 'a\\0' while true do local b = z < y end end)()",
         "script stopped: it ran longer than 300 ms"},
        {"a coroutine made before the stop", "local z = string.rep('a\\0', 8e6) local y = z:sub(3) .. 'a\\0'\n"
                                             "while true do pcall(function() local r = z < y end)\n"
                                             "  pcall(coroutine.wrap(function() while true do local b = z < y end end)) end",
         "script stopped: it ran longer than 300 ms"},
        {"a sort of a long text", "local p = 'b' for i = 1, 24 do p = p .. p end local u = {} for i = 1, 300 do u[i] = p end\n"
                                  "table.sort(u)",
         "script stopped: it ran longer than 300 ms"},
        {"a chain of or to compile", "loadstring('return a' .. string.rep(' or a', 200000))",
         "script stopped: it ran longer than 300 ms"},
        {"boxes in a loop", "while true do MessageBox('again', 0) end", "script stopped: it ran longer than 300 ms"},
        {"a long date format", "os.date(string.rep('%c', 1e6))", "os.date refused: the format is longer than 1024"},
        {"an insert before the first", "table.insert({}, -2e9, 1)", "table.insert refused: position out of bounds"},
    };
    for (const HostileCase& c : cases) {
        ScriptBed bed;
        bed.host.SetTimeLimit(std::chrono::milliseconds(300));
        bed.WriteAddin("Activity.1", Inside, c.script);
        bed.WriteAddin("Activity.2", Inside, Neighbour);
        {
            const StallGuard guard(c.name);
            bed.host.LoadScriptAddin("Activity");
        }
        ExpectOneRefusalAndAWorkingNeighbour(bed, c);
    }
}

// A box answered at once (an unattended run) costs the script 100 ms all the same: a loop
// of boxes ends at the call's deadline after twenty of them, on a watch that never moves.
TEST(ScriptBudget, EachBoxCostsTheScriptItsTime)
{
    ScriptBed bed;
    const auto frozen = std::chrono::steady_clock::now();
    bed.host.SetWatch([frozen] { return frozen; });
    bed.WriteAddin("Activity.Boxes", Inside, "while true do MessageBox('again', 0) end");
    bed.host.LoadScriptAddin("Activity");
    ASSERT_EQ(bed.log.size(), 1u);
    EXPECT_NE(bed.log[0].find("script stopped: it ran longer than 2000 ms"), std::string::npos) << bed.log[0];
    EXPECT_EQ(bed.table.calls.size(), 20u);
}

// One add-in that takes all the memory it can, and one that keeps it in a global, leave
// the next add-ins their own budgets: they load and keep their 16 MB each.
TEST(ScriptBudget, EachAddinHasAMemoryBudgetOfItsOwn)
{
    const HostileCase cases[] = {
        {"allocations caught in a loop",
         "local keep = {} while true do pcall(function() local i = #keep\n"
         "  while true do i = i + 1 keep[i] = string.rep('y', 65536) .. i end end) end",
         "Lua error: add-in Activity.1: "},
        {"a hoard in a global", "hoard = {} for i = 1, 1e9 do hoard[i] = string.rep('x', 1000000) .. i end",
         "Lua error: add-in Activity.1: not enough memory"},
    };
    for (const HostileCase& c : cases) {
        ScriptBed bed;
        bed.WriteAddin("Activity.1", Inside, c.script);
        for (const char* next : {"Activity.2", "Activity.3"})
            bed.WriteAddin(next, Inside,
                           std::string("local made = {} for i = 1, 16 do made[i] = string.rep('y', 1000000) .. i end\n")
                               + "kept" + (next + 9) + " = made");
        {
            const StallGuard guard(c.name);
            bed.host.LoadScriptAddin("Activity");
        }
        ASSERT_EQ(bed.log.size(), 1u) << c.name << ": " << testing::PrintToString(bed.log);
        EXPECT_EQ(bed.log[0].rfind(c.logged, 0), 0u) << c.name << ": " << bed.log[0];
        EXPECT_EQ(bed.Run("assert(#kept2 == 16 and #kept3 == 16)"), "") << c.name;
        EXPECT_LE(bed.host.AddinMemory(bed.Scripts() / "Activity.1"), std::size_t{64} << 20)
            << c.name << ": an add-in holds no more than its 64 MB";
    }
}

// Ten slow timers of one add-in take only that add-in's part of the timers' share: the
// other add-in's timer runs every second.
TEST(ScriptBudget, TheTimersShareIsDividedBetweenTheAddins)
{
    ScriptBed bed;
    std::chrono::steady_clock::time_point watch{};
    // Each look at the watch, once every thousand instructions, finds 10 ms more: a timer
    // of 14,000 empty turns takes about 150 ms.
    bed.host.SetWatch([&watch] { return watch += std::chrono::milliseconds(10); });
    std::string slow;
    for (int timer = 0; timer < 10; ++timer)
        slow += "RegisterCronTimerFunc('* * * * * ?', function() for i = 1, 14000 do end end)\n";
    bed.WriteAddin("Activity.Busy", Inside, slow);
    bed.WriteAddin("Activity.Quick", Inside, "quick = 0 RegisterCronTimerFunc('* * * * * ?', function() quick = quick + 1 end)");
    bed.host.LoadScriptAddin("Activity");
    ASSERT_TRUE(bed.log.empty()) << bed.log[0];
    for (int second = 0; second < 5; ++second) {
        bed.now += 1;
        watch += std::chrono::seconds(1);
        bed.host.OnScriptCronTimer();
    }
    EXPECT_EQ(bed.Global("quick"), "5");
}

// A stop asked for from another thread (a termination signal's watch) ends a script that
// spends its time inside C comparisons at once, and no script runs in the state again.
TEST(ScriptBudget, AStopFromAnotherThreadEndsAScriptInsideCAndNoScriptRunsAfter)
{
    ScriptBed bed;
    static std::atomic<bool> started;
    started = false;
    lua_register(bed.host.GetState(), "Started", [](lua_State*) {
        started = true;
        return 0;
    });
    bed.WriteAddin("Activity.Spin", Inside,
                   "RegisterCmdFunc('ClickBtn', 'later', function() return true end)\n"
                   "local z = string.rep('a\\0', 8e6) local y = z:sub(3) .. 'a\\0'\n"
                   "Started() while true do pcall(function() while true do local b = z < y end end) end");
    std::atomic<bool> loaded = false;
    std::thread stopper([&bed, &loaded] {
        while (!started && !loaded)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bed.host.RequestStop();
    });
    {
        const StallGuard guard("the script asked to stop");
        bed.host.LoadScriptAddin("Activity");
    }
    loaded = true;
    stopper.join();
    ASSERT_TRUE(started) << "the script did not begin to spin";
    ASSERT_EQ(bed.log.size(), 1u) << testing::PrintToString(bed.log);
    EXPECT_NE(bed.log[0].find("script stopped: the client is ending"), std::string::npos) << bed.log[0];
    EXPECT_FALSE(bed.host.CallScriptFunction("ClickBtn", "later"));
    EXPECT_EQ(bed.log.size(), 1u);
}

// Every name a script finds in the globals and the libraries' tables was reviewed for the
// time it may take inside C and the memory it may take.
TEST(ScriptBudget, TheScriptsSeeOnlyTheReviewedFunctions)
{
    ScriptBed bed;
    bed.WriteAddin("Activity.Names", Inside,
                   "local names = {}\n"
                      "for name, value in pairs(_G) do\n"
                      "  if type(value) == 'table' and name ~= '_G' and not name:find('^CL') then\n"
                      "    for inner in pairs(value) do names[#names + 1] = name .. '.' .. inner end\n"
                      "  end\n"
                      "  names[#names + 1] = name\n"
                      "end\n"
                      "table.sort(names) seen = table.concat(names, ' ')");
    bed.host.LoadScriptAddin("Activity");
    ASSERT_TRUE(bed.log.empty()) << bed.log[0];
    const std::string expected
        = "AddConfig CLE_AniFrame CLE_GameCards CLE_HeavyGameCards CLE_ImageButton CLE_Timer CL_Color CL_Colorf CL_Font "
          "CL_GUIComponent CL_Image CL_Point CL_Rect CL_Size CL_Sprite CL_StringRef GetComponent GetGameVersion "
          "GetImageButton GetRoomId GetTopComponent GetVersion LoadGuiScript LoadResources MessageBox MoveComponent "
          "OpenUrl RegisterCmdFunc RegisterCronTimerFunc SystemMessage _G _VERSION assert collectgarbage coroutine "
          "coroutine.create coroutine.resume coroutine.running coroutine.status coroutine.wrap coroutine.yield error "
          "getfenv getmetatable ipairs loadstring math math.abs math.acos math.asin math.atan math.atan2 math.ceil "
          "math.cos math.cosh math.deg math.exp math.floor math.fmod math.frexp math.huge math.ldexp math.log "
          "math.log10 math.max math.min math.mod math.modf math.pi math.pow math.rad math.random math.randomseed "
          "math.sin math.sinh math.sqrt math.tan math.tanh next os os.clock os.date os.difftime os.time pairs pcall "
          "print rawequal rawget rawset select setfenv setmetatable string string.byte string.char string.dump "
          "string.find string.format string.gfind string.gmatch string.gsub string.len string.lower string.match "
          "string.rep string.reverse string.sub string.upper table table.concat table.foreach table.foreachi "
          "table.getn table.insert table.maxn table.remove table.sort tonumber tostring type unpack xpcall";
    EXPECT_EQ(bed.Global("seen"), expected);
}

struct ScriptCase {
    const char* script;
    const char* answer; // the global `result` afterwards
};

// xpcall answers as Lua 5.1's does; only its handler runs once the call has unwound.
TEST(ScriptBudget, XpcallAnswersAsLuaDoes)
{
    const ScriptCase cases[] = {
        {"result = table.concat({tostring(xpcall(function() return 1, 2 end, print))}, ' ')", "true"},
        {"result = select('#', xpcall(function() return 1, 2 end, print))", "3"},
        {"local ok, why = xpcall(function() error('x', 0) end, function(e) return 'handled ' .. e end)\n"
         "result = tostring(ok) .. ' ' .. why",
         "false handled x"},
        {"local ok, why = xpcall(function() error({}) end, function(e) return type(e) end)\n"
         "result = tostring(ok) .. ' ' .. why",
         "false table"},
        {"local ok, why = xpcall(function() error('x') end, function(e) error('again') end)\n"
         "result = tostring(ok) .. ' ' .. why",
         "false error in error handling"},
        {"result = tostring(pcall(xpcall, function() end))", "false"},
    };
    for (const ScriptCase& c : cases) {
        ScriptBed bed;
        ASSERT_EQ(bed.Run(c.script), "") << c.script;
        EXPECT_EQ(bed.Global("result"), c.answer) << c.script;
    }
}

// The sorts and walks that look at the budget answer as Lua 5.1's own do.
TEST(ScriptBudget, CheckedSortsAndWalksAnswerAsLuaDoes)
{
    const ScriptCase cases[] = {
        {"local t = {3, 1, 2} table.sort(t) result = table.concat(t, ' ')", "1 2 3"},
        {"local t = {'b', 'c', 'a'} table.sort(t, nil) result = table.concat(t, ' ')", "a b c"},
        {"local t = {3, 1, 2} table.sort(t, function(a, b) return a > b end) result = table.concat(t, ' ')",
         "3 2 1"},
        {"result = tostring(pcall(table.sort, {1, 'x'}))", "false"},
        {"result = tostring(pcall(table.sort, {2, 1}, 'not a function'))", "false"},
        {"local s = '' table.foreachi({10, 20}, function(i, v) s = s .. i .. '=' .. v .. ' ' end) result = s",
         "1=10 2=20 "},
        {"result = table.foreachi({5, 6, 7}, function(i, v) if v == 6 then return 'found ' .. i end end)",
         "found 2"},
        {"result = table.foreach({x = 1}, function(k, v) return k .. v end)", "x1"},
    };
    for (const ScriptCase& c : cases) {
        ScriptBed bed;
        ASSERT_EQ(bed.Run(c.script), "") << c.script;
        EXPECT_EQ(bed.Global("result"), c.answer) << c.script;
    }
}

// What an add-in keeps outside the script state's memory (timers, commands, stored pairs,
// the files it has the table load, chat lines and printed lines) is bounded.
TEST(ScriptBudget, WhatAnAddinKeepsOutsideTheStateIsBounded)
{
    const HostileCase cases[] = {
        {"timers", "for i = 1, 1000 do RegisterCronTimerFunc('* * * * * ?', function() end) end",
         "RegisterCronTimerFunc refused: the add-in has 100 timers"},
        {"commands", "for i = 1, 1000 do RegisterCmdFunc('ClickBtn', 'b' .. i, function() end) end",
         "RegisterCmdFunc refused: the add-in has 256 commands"},
        {"a long name", "RegisterCmdFunc('ClickBtn', string.rep('n', 257), function() end)",
         "RegisterCmdFunc refused: a category or name longer than 256 bytes"},
        {"stored pairs", "for i = 1, 1000 do AddConfig('k' .. i, string.rep('v', 1000)) end",
         "AddConfig refused: the add-in's pairs would pass 262144 bytes"},
        {"files for the table",
         "for i = 1, 1000 do LoadGuiScript('Scripts/Activity.1/gui.xml', '') end",
         "gui.xml refused: the add-in's files for the table would pass 4194304 bytes"},
    };
    for (const HostileCase& c : cases) {
        ScriptBed bed;
        const auto addin = bed.WriteAddin("Activity.1", Inside, c.script);
        std::ofstream(addin / "gui.xml") << "<gui>" << std::string(100000, ' ') << "</gui>";
        bed.WriteAddin("Activity.2", Inside, Neighbour);
        bed.host.LoadScriptAddin("Activity");
        ExpectOneRefusalAndAWorkingNeighbour(bed, c);
    }
}

// A chat line and a box's text are cut to 4096 bytes, never inside a character; a printed
// line goes into the log with its add-in's name, cut the same way; the interface takes no
// text longer than 64 KB.
TEST(ScriptBudget, ChatAndPrintedLinesAreCut)
{
    ScriptBed bed;
    bed.WriteAddin("Activity.Lines", Inside,
                   "SystemMessage(0, 0, string.rep('x', 4095) .. '\xe4\xb8\xad' .. string.rep('y', 10000))\n"
                   "MessageBox(string.rep('b', 5000), 0)\n"
                   "print('one', 2, nil, string.rep('z', 100000))\n"
                   "SystemMessage(0, 0, string.rep('w', 65537))");
    bed.host.LoadScriptAddin("Activity");
    ASSERT_EQ(bed.table.calls.size(), 2u);
    EXPECT_EQ(bed.table.calls[0], "System " + std::string(4095, 'x'));
    EXPECT_EQ(bed.table.calls[1], "MessageBox " + std::string(4096, 'b'));
    ASSERT_EQ(bed.log.size(), 2u);
    EXPECT_NE(bed.log[1].find("argument 3 refused: a text longer than 65536 bytes"), std::string::npos) << bed.log[1];
    const std::string printed = "print (add-in Activity.Lines): one\t2\tnil\t";
    EXPECT_EQ(bed.log[0].size(), printed.size() + 4096 - 10);
    EXPECT_EQ(bed.log[0].substr(0, printed.size() + 3), printed + "zzz");
}

} // namespace
