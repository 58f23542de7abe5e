/*
 * Drives a script host through ScriptBed, which provides a scripts folder, a log of reported
 * lines, a settable clock and helpers that write add-ins and run Lua text. LoadScriptAddin picks
 * add-in folders by name and reads each config's validity range and script path. It runs the
 * scripts valid at the bed's time and deletes some of the rest. Scripts register command
 * functions, which CallScriptFunction answers, and cron timers, which OnScriptCronTimer fires when
 * due. Each failure, whether at load, in a command or in a timer, must cost one log line and leave
 * the host answering.
 */
#include "tests/script/ScriptTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using script_test::ScriptBed;
using testing_support::LocalTime;

namespace {

// A validity range that holds the bed's current time, so add-ins written with it run.
const std::string Inside = ScriptBed::Config("2026-12-01 00:00:00", "2026-12-31 23:59:59");

// Counts the log lines containing the text; used to check that a refused add-in is reported once,
// by its folder name.
std::size_t LinesMentioning(const std::vector<std::string>& log, const std::string& text)
{
    return std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(ScriptAddins, FoldersMatchByTheNameBeforeTheirLastDot)
{
    ScriptBed bed;
    const char* folders[] = {"activity.2013", "Activity.v2", "Activity.v2.1", "Activity", "GameConfig.1", "Activityx.1"};
    for (const char* name : folders)
        bed.WriteAddin(name, Inside, std::string("AddConfig('") + name + "', 'loaded')");
    bed.host.LoadScriptAddin("Activity");
    std::vector<std::string> loaded;
    for (const auto& [key, value] : bed.host.GetConfigs())
        loaded.push_back(key);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Activity.v2", "activity.2013"}));
}

// `runs` means the script set its config entry; `staysOnDisk` means the add-in folder survives the
// load.
struct ValidityCase {
    const char* name;
    std::string config;
    bool runs;
    bool staysOnDisk;
};

TEST(ScriptAddins, ValidityPeriodDecidesRunningAndDeleting)
{
    // A range not yet begun is kept for later. Ended, reversed, impossible or unreadable dates and
    // a missing range are deleted. A range ending at the current time still runs. A config that is
    // not readable XML, or that has another root, is left in place and not run.
    const ValidityCase cases[] = {
        {"inside", Inside, true, true},
        {"before", ScriptBed::Config("2026-12-15 00:00:00", "2026-12-31 00:00:00"), false, true},
        {"after", ScriptBed::Config("2026-12-01 00:00:00", "2026-12-13 23:59:59"), false, false},
        {"ends-now", ScriptBed::Config("2026-12-01 00:00:00", "2026-12-14 11:00:00"), true, true},
        {"reversed", ScriptBed::Config("2026-12-31 00:00:00", "2026-12-01 00:00:00"), false, false},
        {"no-such-day", ScriptBed::Config("2026-02-30 00:00:00", "2026-12-31 00:00:00"), false, false},
        {"not-a-date", ScriptBed::Config("yesterday", "2026-12-31 00:00:00"), false, false},
        {"missing-end", "<Config><TimeRange start=\"2026-12-01 00:00:00\"/><Script file=\"main.lua\"/></Config>",
         false, false},
        {"no-range", "<Config><Script file=\"main.lua\"/></Config>", false, false},
        {"not-xml", "<Config><TimeRange", false, true},
        {"other-root", "<Settings/>", false, true},
    };
    // A fresh bed per case. The scripts folder itself must survive, and the log names the case
    // exactly once when it did not run and never when it did.
    for (const ValidityCase& c : cases) {
        ScriptBed bed;
        const fs::path addin = bed.WriteAddin(std::string("Activity.") + c.name, c.config, "AddConfig('ran', 'yes')");
        bed.host.LoadScriptAddin("Activity");
        EXPECT_EQ(bed.host.GetConfigs().count("ran") == 1, c.runs) << c.name;
        EXPECT_EQ(fs::exists(addin), c.staysOnDisk) << c.name;
        EXPECT_TRUE(fs::exists(bed.Scripts())) << c.name;
        EXPECT_EQ(LinesMentioning(bed.log, c.name), c.runs ? 0u : 1u) << c.name;
    }
}

// A folder with no config file is neither run nor deleted. Loading again after the scripts folder
// is removed must not fail; the two loads together log one line.
TEST(ScriptAddins, AFolderWithoutConfigStaysAndAMissingScriptsFolderIsNoError)
{
    ScriptBed bed;
    fs::create_directories(bed.Scripts() / "Activity.empty");
    bed.host.LoadScriptAddin("Activity");
    EXPECT_TRUE(fs::exists(bed.Scripts() / "Activity.empty"));
    fs::remove_all(bed.Scripts());
    bed.host.LoadScriptAddin("Activity");
    EXPECT_EQ(bed.log.size(), 1u);
}

// Deleting an expired add-in removes only what lies inside the scripts folder.
TEST(ScriptAddins, DeletionNeverLeavesTheScriptsFolder)
{
    ScriptBed bed;
    const std::string expired = ScriptBed::Config("2026-01-01 00:00:00", "2026-02-01 00:00:00");
    const fs::path outside = bed.folder.Path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "Config.xml") << expired;
    std::ofstream(outside / "keep.txt") << "kept";
    // A link named like an add-in, leading out of the scripts folder.
    fs::create_directory_symlink(outside, bed.Scripts() / "Activity.link");
    // An expired add-in that holds a link leading out.
    const fs::path addin = bed.WriteAddin("Activity.old", expired);
    fs::create_directory_symlink(outside, addin / "escape");

    // The load deletes the expired add-in, yet neither link is followed. The outside folder keeps
    // both files, and the link named like an add-in stays a link.
    bed.host.LoadScriptAddin("Activity");

    EXPECT_FALSE(fs::exists(addin));
    EXPECT_TRUE(fs::is_symlink(bed.Scripts() / "Activity.link"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(outside / "Config.xml"));
    EXPECT_TRUE(fs::is_directory(bed.Scripts()));
}

// A relative path is taken inside the add-in; here a backslash path in other letter case still
// reaches lua/start.lua. An absolute path is used as it is.
TEST(ScriptAddins, TheScriptPathIsRelativeToTheAddinOrAbsolute)
{
    ScriptBed bed;
    const fs::path addin = bed.WriteAddin("GameConfig.1", ScriptBed::Config("2026-12-01 00:00:00", "2026-12-31 00:00:00",
                                                                          "Lua\\Start.LUA"));
    fs::create_directories(addin / "lua");
    std::ofstream(addin / "lua" / "start.lua") << "AddConfig('relative', 'yes')";
    std::ofstream(bed.folder.Path() / "elsewhere.lua") << "AddConfig('absolute', 'yes')";
    bed.WriteAddin("GameConfig.2", ScriptBed::Config("2026-12-01 00:00:00", "2026-12-31 00:00:00",
                                                     (bed.folder.Path() / "elsewhere.lua").string()));
    bed.host.LoadScriptAddin("GameConfig");
    EXPECT_EQ(bed.host.GetConfigs().count("relative"), 1u);
    EXPECT_EQ(bed.host.GetConfigs().count("absolute"), 1u);
}

// Four add-ins: one failing halfway, one that is not Lua, one sound, and one given as bytes the
// host reports as precompiled. The failing one keeps what it registered before its error and loses
// what came after. The others still load, three lines are logged in load order, and no value is
// left on the Lua stack.
TEST(ScriptAddins, AFailingScriptKeepsWhatItRegisteredAndTheOthersLoad)
{
    ScriptBed bed;
    bed.WriteAddin("Activity.1", Inside, "RegisterCmdFunc('ClickBtn', 'early', function() return true end)\n"
                                         "error('broken add-in')\n"
                                         "RegisterCmdFunc('ClickBtn', 'late', function() return true end)");
    bed.WriteAddin("Activity.2", Inside, "this is not lua");
    bed.WriteAddin("Activity.3", Inside, "AddConfig('third', 'loaded')");
    bed.WriteAddin("Activity.4", Inside, std::string("\x1bLua\x51", 5));
    bed.host.LoadScriptAddin("Activity");
    EXPECT_TRUE(bed.host.CallScriptFunction("ClickBtn", "early"));
    EXPECT_FALSE(bed.host.CallScriptFunction("ClickBtn", "late"));
    EXPECT_EQ(bed.host.GetConfigs().count("third"), 1u);
    ASSERT_EQ(bed.log.size(), 3u);
    EXPECT_NE(bed.log[0].find("Lua error: "), std::string::npos);
    EXPECT_NE(bed.log[0].find("broken add-in"), std::string::npos);
    EXPECT_NE(bed.log[2].find("precompiled"), std::string::npos);
    EXPECT_EQ(lua_gettop(bed.host.GetState()), 0);
}

// An error names the add-in, also when Lua's own text names no chunk ("not enough memory"):
// at load, and in a command the add-in registered.
TEST(ScriptAddins, AnAddinsErrorNamesTheAddin)
{
    ScriptBed bed;
    // Doubles a string without end until the host's memory limit stops it, which gives an error
    // text that names no chunk.
    const std::string hog = "local t, s = {}, 'x' while true do t[#t + 1] = s s = s .. s end";
    bed.WriteAddin("Activity.hog", Inside, hog);
    // Level 0 makes error add no position, so the message is just the text.
    bed.WriteAddin("Activity.zz", Inside, "error('broken', 0)\n");
    bed.WriteAddin("Activity.cmd", Inside, "RegisterCmdFunc('ClickBtn', 'grow', function() " + hog + " end)");
    bed.host.LoadScriptAddin("Activity");
    EXPECT_FALSE(bed.host.CallScriptFunction("ClickBtn", "grow"));
    // Exact lines: load failures name the add-in, and a command's failure names the command, its
    // key and the add-in that registered it.
    EXPECT_EQ(bed.log, (std::vector<std::string>{"Lua error: add-in Activity.hog: not enough memory",
                                                  "Lua error: add-in Activity.zz: broken",
                                                  "lua script func error:ClickBtn grow of add-in Activity.cmd: "
                                                  "not enough memory"}));
}

// Only a returned true answers true; false, nothing and a number answer false, and the two that
// are not booleans each log a line. Unknown keys or groups answer false without logging. A second
// registration under the same key replaces the first.
TEST(ScriptCommands, TheAnswerIsTheFunctionsBoolean)
{
    ScriptBed bed;
    ASSERT_EQ(bed.Run("RegisterCmdFunc('ClickBtn', 'yes', function() return true end)\n"
                      "RegisterCmdFunc('ClickBtn', 'no', function() return false end)\n"
                      "RegisterCmdFunc('ClickBtn', 'nothing', function() end)\n"
                      "RegisterCmdFunc('ClickBtn', 'number', function() return 1 end)\n"
                      "RegisterCmdFunc('Other', 'yes', function() return true end)\n"
                      "RegisterCmdFunc('ClickBtn', 'replaced', function() return false end)\n"
                      "RegisterCmdFunc('ClickBtn', 'replaced', function() return true end)"),
              "");
    EXPECT_TRUE(bed.host.CallScriptFunction("ClickBtn", "yes"));
    EXPECT_FALSE(bed.host.CallScriptFunction("ClickBtn", "no"));
    EXPECT_FALSE(bed.host.CallScriptFunction("ClickBtn", "missing"));
    EXPECT_FALSE(bed.host.CallScriptFunction("Missing", "yes"));
    EXPECT_TRUE(bed.host.CallScriptFunction("Other", "yes"));
    EXPECT_TRUE(bed.host.CallScriptFunction("ClickBtn", "replaced"));
    EXPECT_TRUE(bed.log.empty());
    EXPECT_FALSE(bed.host.CallScriptFunction("ClickBtn", "nothing"));
    EXPECT_FALSE(bed.host.CallScriptFunction("ClickBtn", "number"));
    ASSERT_EQ(bed.log.size(), 2u);
    EXPECT_EQ(bed.log[0].rfind("lua script func error:", 0), 0u);
    // ClickBtn holds yes, no, nothing, number and replaced: five keys, with the replaced one
    // counted once.
    EXPECT_EQ(bed.host.FindAddin("ClickBtn").size(), 5u);
}

struct FailureCase {
    const char* name;
    const char* body;
    const char* logged;
};

// A script that fails in any of these ways costs one log line; the host answers false
// and goes on answering the next click.
TEST(ScriptCommands, AFailingScriptNeverTakesTheClientDown)
{
    // Each case runs in a fresh bed. The instruction limit set below lets the endless loops be
    // stopped, including one that catches its stop with pcall and one inside a coroutine. Sandbox
    // cases reach for io, os.execute, require and dofile.
    const FailureCase cases[] = {
        {"error", "error('boom')", "boom"},
        {"endless loop", "while true do end", "script stopped"},
        {"loop catching its stop", "while true do pcall(function() while true do end end) end", "script stopped"},
        {"endless coroutine", "coroutine.resume(coroutine.create(function() while true do end end)) while true do end",
         "script stopped"},
        {"endless recursion", "local function f() return 1 + f() end f()", "stack overflow"},
        {"memory hog", "local t, s = {}, 'x' while true do t[#t + 1] = s s = s .. s end", "memory"},
        {"wrong argument", "MoveComponent('button', 1, 2)", "not a component"},
        {"deleted widget", "gone:set_visible(false)", "no longer exists"},
        {"file access", "io.open('/etc/passwd')", "io"},
        {"process access", "os.execute('true')", "execute"},
        {"module loader", "require('os')", "require"},
        {"file loader", "dofile('/etc/passwd')", "dofile"},
    };
    for (const FailureCase& c : cases) {
        ScriptBed bed;
        bed.host.SetInstructionLimit(200'000);
        // A widget the script takes hold of as the global `gone` and C++ then deletes, so the
        // deleted-widget case calls a method on a handle whose widget no longer exists.
        auto* doomed = new CL_GUIComponent(bed.bed.root);
        doomed->set_id_name("doomed");
        ASSERT_EQ(bed.Run("gone = GetComponent('doomed')"), "");
        delete doomed;
        ASSERT_EQ(bed.Run(std::string("RegisterCmdFunc('ClickBtn', 'bad', function() ") + c.body
                          + " return true end)\nRegisterCmdFunc('ClickBtn', 'good', function() return true end)"),
                  "");
        // The bad command answers false with one log line holding the expected fragment. The good
        // command registered alongside it still answers true, and the Lua stack is left empty.
        EXPECT_FALSE(bed.host.CallScriptFunction("ClickBtn", "bad")) << c.name;
        ASSERT_EQ(bed.log.size(), 1u) << c.name;
        EXPECT_NE(bed.log[0].find(c.logged), std::string::npos) << c.name << ": " << bed.log[0];
        EXPECT_TRUE(bed.host.CallScriptFunction("ClickBtn", "good")) << c.name;
        EXPECT_EQ(lua_gettop(bed.host.GetState()), 0) << c.name;
    }
}

// Text chunks load and run. A binary chunk from string.dump is refused with nil and a reason.
// os.time, os.clock and os.date remain, though os.execute is refused in the failure cases.
TEST(ScriptCommands, OnlyTextChunksLoadAtRunTime)
{
    ScriptBed bed;
    EXPECT_EQ(bed.Run("local f = loadstring('return 6 * 7') answer = f()"), "");
    EXPECT_EQ(bed.Global("answer"), "42");
    EXPECT_EQ(bed.Run("binary, why = loadstring(string.dump(function() end))"), "");
    EXPECT_EQ(bed.Global("binary"), "nil");
    EXPECT_EQ(bed.Global("why"), "precompiled chunks are not loaded");
    EXPECT_EQ(bed.Run("clock = type(os.time()) .. type(os.clock()) .. type(os.date())"), "");
    EXPECT_EQ(bed.Global("clock"), "numbernumberstring");
}

TEST(ScriptTimers, DueTimersRunAndMoveOnToTheirNextTime)
{
    ScriptBed bed;
    // Of five registrations only two are kept: the one combining day-of-month and day-of-week is
    // refused, the one for a past year has no next time, and the last is not cron. Each of these
    // three logs a line.
    ASSERT_EQ(bed.Run("noon = 0 once = 0\n"
                      "RegisterCronTimerFunc('0 0 12 * * ?', function() noon = noon + 1 end)\n"
                      "RegisterCronTimerFunc('0 0 12 14 12 ? 2026', function() once = once + 1 end)\n"
                      "RegisterCronTimerFunc('0 0 12 * * 1', function() end)\n"
                      "RegisterCronTimerFunc('0 0 0 1 1 ? 2001', function() end)\n"
                      "RegisterCronTimerFunc('not cron', function() end)"),
              "");
    ASSERT_EQ(bed.host.GetCronTimers().size(), 2u);
    EXPECT_EQ(bed.log.size(), 3u);
    EXPECT_EQ(bed.host.GetCronTimers()[0].nextFireTime, LocalTime("2026-12-14 12:00:00"));

    // One second before noon nothing runs. At noon both timers run once, and a second tick at the
    // same time runs nothing more, because each kept timer has already moved on.
    bed.now = LocalTime("2026-12-14 11:59:59");
    bed.host.OnScriptCronTimer();
    EXPECT_EQ(bed.Global("noon"), "0");
    bed.now = LocalTime("2026-12-14 12:00:00");
    bed.host.OnScriptCronTimer();
    bed.host.OnScriptCronTimer();
    EXPECT_EQ(bed.Global("noon"), "1");
    EXPECT_EQ(bed.Global("once"), "1");
    // The one-off timer has no later time and is gone.
    ASSERT_EQ(bed.host.GetCronTimers().size(), 1u);
    EXPECT_EQ(bed.host.GetCronTimers()[0].nextFireTime, LocalTime("2026-12-15 12:00:00"));
    // A late tick runs a timer once and takes the next time after now.
    bed.now = LocalTime("2026-12-17 13:00:00");
    bed.host.OnScriptCronTimer();
    EXPECT_EQ(bed.Global("noon"), "2");
    EXPECT_EQ(bed.host.GetCronTimers()[0].nextFireTime, LocalTime("2026-12-18 12:00:00"));
}

TEST(ScriptTimers, AFailingTimerIsLoggedAndKeptAndATimerMayAddTimers)
{
    ScriptBed bed;
    // Lets the endless timer be stopped.
    bed.host.SetInstructionLimit(100'000);
    // Three timers fire at second 0 of every minute: one raises an error, one loops, and one
    // registers a new timer for second 30.
    ASSERT_EQ(bed.Run("added = 0\n"
                      "RegisterCronTimerFunc('0 * * * * ?', function() error('timer failed') end)\n"
                      "RegisterCronTimerFunc('0 * * * * ?', function() while true do end end)\n"
                      "RegisterCronTimerFunc('0 * * * * ?', function()\n"
                      "  RegisterCronTimerFunc('30 * * * * ?', function() added = added + 1 end) end)"),
              "");
    // A minute on, all three fire. The two failures are logged and all three timers are kept, plus
    // the added one: 3 + 1 = 4.
    bed.now += 60;
    bed.host.OnScriptCronTimer();
    EXPECT_EQ(bed.log.size(), 2u);
    EXPECT_EQ(bed.host.GetCronTimers().size(), 4u);
    // Thirty seconds on, the added timer has run once.
    bed.now += 30;
    bed.host.OnScriptCronTimer();
    EXPECT_EQ(bed.Global("added"), "1");
}

TEST(ScriptHost, ClearForgetsEverythingAndClosesTheState)
{
    ScriptBed bed;
    // AddConfig with a nil key adds nothing, leaving one entry.
    ASSERT_EQ(bed.Run("RegisterCmdFunc('ClickBtn', 'yes', function() return true end)\n"
                      "RegisterCronTimerFunc('0 0 12 * * ?', function() end)\n"
                      "AddConfig('key', 'value') AddConfig(nil, 'value')"),
              "");
    EXPECT_EQ(bed.host.GetConfigs().size(), 1u);
    // Clear closes the Lua state and empties configs and timers. Afterwards commands answer false,
    // a tick does nothing, and a second Clear is accepted.
    bed.host.Clear();
    EXPECT_EQ(bed.host.GetState(), nullptr);
    EXPECT_TRUE(bed.host.GetConfigs().empty());
    EXPECT_TRUE(bed.host.GetCronTimers().empty());
    EXPECT_FALSE(bed.host.CallScriptFunction("ClickBtn", "yes"));
    bed.host.OnScriptCronTimer();
    bed.host.Clear();
}

} // namespace
