// What a hostile or broken add-in can do to the client: nothing beyond a line in the log.
#include "tests/script/ScriptTestBed.h"

#include "widgets/CLE_ImageButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

namespace fs = std::filesystem;
using script_test::ScriptBed;

namespace {

const std::string Inside = ScriptBed::Config("2026-12-01 00:00:00", "2026-12-31 23:59:59");

struct HostileCase {
    const char* name;
    const char* script;
    const char* logged;
};

// Each add-in is loaded through the host beside a well-behaved one, which still answers
// its button and runs its timer afterwards.
TEST(ScriptSandbox, HostileAddinsLeaveTheHostRunning)
{
    const HostileCase cases[] = {
        {"collector", "local mt = getmetatable(GetTopComponent()) pcall(mt.__gc, 1) mt.__gc(GetTopComponent())",
         "attempt to index"},
        {"finalizer", "local p = newproxy(true) getmetatable(p).__gc = function() while true do end end\n"
                      "p = nil collectgarbage()",
         "newproxy"},
        {"backtracking", "string.find(string.rep('a', 30000), '.-.-.-.-b')", "pattern search refused"},
        {"endless zero", "LoadResources('/dev/zero')", "outside the add-in's folder and the game folder"},
        {"escape", "LoadGuiScript('../../../../../../../../../etc/passwd', '')",
         "outside the add-in's folder and the game folder"},
    };
    for (const HostileCase& c : cases) {
        ScriptBed bed;
        bed.WriteAddin("Activity.1", Inside, c.script);
        bed.WriteAddin("Activity.2", Inside,
                       "ticks = 0 RegisterCmdFunc('ClickBtn', 'good', function() return true end)\n"
                       "RegisterCronTimerFunc('* * * * * ?', function() ticks = ticks + 1 end)");
        bed.host.LoadScriptAddin("Activity");
        ASSERT_EQ(bed.log.size(), 1u) << c.name;
        EXPECT_NE(bed.log[0].find(c.logged), std::string::npos) << c.name << ": " << bed.log[0];
        EXPECT_TRUE(bed.table.calls.empty()) << c.name;
        EXPECT_TRUE(bed.host.CallScriptFunction("ClickBtn", "good")) << c.name;
        bed.now += 1;
        bed.host.OnScriptCronTimer();
        EXPECT_EQ(bed.Global("ticks"), "1") << c.name;
        lua_gc(bed.host.GetState(), LUA_GCCOLLECT, 0);
        EXPECT_EQ(lua_gettop(bed.host.GetState()), 0) << c.name;
    }
}

// A class's collector, reached without the script's help, destroys only a live object of
// its own class, and only once.
TEST(ScriptSandbox, CollectorsTouchOnlyTheirOwnKindOnce)
{
    ScriptBed bed;
    lua_State* L = bed.host.GetState();
    ASSERT_EQ(bed.Run("component = GetTopComponent() image = CL_Image() point = CL_Point(1, 2)"), "");
    const char* classes[] = {"CL_GUIComponent", "CLE_ImageButton", "CLE_HeavyGameCards", "CL_Image", "CL_Font",
                             "CL_StringRef", "CL_Point"};
    for (const char* name : classes) {
        for (const char* argument : {"1", "{}", "component", "image", "point", "nil"}) {
            luaL_getmetatable(L, name);
            lua_getfield(L, -1, "__gc");
            lua_remove(L, -2);
            ASSERT_EQ(luaL_loadstring(L, (std::string("return ") + argument).c_str()), 0);
            lua_call(L, 0, 1);
            EXPECT_EQ(lua_pcall(L, 1, 0, 0), 0) << name << " " << argument;
        }
    }
    // The ones that were destroyed are no longer anything a script can use.
    EXPECT_NE(bed.Run("component:get_id_name()").find("attempt to index"), std::string::npos);
    EXPECT_NE(bed.Run("local x = point.x").find("attempt to index"), std::string::npos);
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(bed.Run("result = GetTopComponent():get_id_name()"), "");
}

TEST(ScriptSandbox, ClassMetatablesCanBeNeitherReadNorReplaced)
{
    ScriptBed bed;
    auto* button = new CLE_ImageButton(bed.bed.root);
    button->set_id_name("Button");
    // The classes' global tables too: a derived class's reaches its base's methods, a value
    // class's makes values.
    const char* objects[] = {"GetTopComponent()", "GetImageButton('Button')", "CL_Point()", "CL_Image()",
                             "CLE_ImageButton", "CL_Point"};
    for (const char* object : objects) {
        ASSERT_EQ(bed.Run(std::string("seen = tostring(getmetatable(") + object + "))"), "") << object;
        EXPECT_EQ(bed.Global("seen"), "false") << object;
    }
    EXPECT_NE(bed.Run("setmetatable(CLE_ImageButton, {})").find("protected metatable"), std::string::npos);
}

struct LibraryCase {
    const char* script;
    const char* error; // empty when the script runs
};

TEST(ScriptSandbox, TheCollectorCannotBeStoppedNorFinalizersMade)
{
    const LibraryCase cases[] = {
        {"assert(newproxy == nil and gcinfo == nil)", ""},
        {"collectgarbage() collectgarbage('collect') collectgarbage('step')", ""},
        {"assert(collectgarbage('count') > 0)", ""},
        {"collectgarbage('stop')", "collectgarbage('stop') is not available"},
        {"collectgarbage('restart')", "collectgarbage('restart') is not available"},
        {"collectgarbage('setpause', 1000)", "collectgarbage('setpause') is not available"},
        {"collectgarbage('setstepmul', 1)", "collectgarbage('setstepmul') is not available"},
        {"collectgarbage(1)", "collectgarbage('1') is not available"},
    };
    for (const LibraryCase& c : cases) {
        ScriptBed bed;
        const std::string error = bed.Run(c.script);
        if (*c.error == '\0')
            EXPECT_EQ(error, "") << c.script;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.script << ": " << error;
    }
}

// Searches that could backtrack for long inside C are refused before they start; the
// usual ones over long texts run.
TEST(ScriptSandbox, PatternSearchesThatCouldRunLongAreRefused)
{
    const char* refused[] = {
        "string.find(string.rep('a', 30000), '.-.-.-.-b')",
        "string.match(string.rep('a', 30000), '(a*)*b')",
        "string.gsub(string.rep('a', 20000), 'a*a*a*b', '')",
        "for x in string.gmatch(string.rep('a', 30000), '^.-.-.-b') do end",
        "string.find(string.rep('(', 20000), '%b()')",
        "string.find(string.rep('ab', 20000), '[ab]-[ab]-[ab]-c')",
        "(string.rep('a', 30000)):find('%a*%a*%a*$')",
        "string.rep('', 1e15)",
        "string.rep('abc', 1e8)",
    };
    for (const char* script : refused) {
        ScriptBed bed;
        EXPECT_NE(bed.Run(script).find("refused"), std::string::npos) << script;
    }
    const LibraryCase allowed[] = {
        {"result = select(2, string.gsub(string.rep('a  ', 100000), '%s+', ' '))", "100000"},
        {"result = #string.match(string.rep('x', 100000) .. '=12', '^(%w+)=%d+$')", "100000"},
        {"result = string.find(string.rep('a', 1000000) .. '.b', '.b', 1, true)", "1000001"},
        {"result = string.find(string.rep('a', 100000) .. 'b', 'b')", "100001"},
        {"result = select(2, string.gsub(string.rep('k=v;', 10000), '([^=;]+)=([^;]*);', '%2'))", "10000"},
        {"result = string.find(string.rep('[', 10) .. ']', '[%]]')", "11"},
        {"local n = 0 for w in string.gmatch(string.rep('word ', 20000), '%a+') do n = n + 1 end result = n",
         "20000"},
        {"result = string.rep('ab', 3)", "ababab"},
    };
    for (const LibraryCase& c : allowed) {
        ScriptBed bed;
        ASSERT_EQ(bed.Run(std::string("RegisterCmdFunc('Test', 'allowed', function() ") + c.script + " return true end)"),
                  "");
        EXPECT_TRUE(bed.host.CallScriptFunction("Test", "allowed")) << c.script << ": " << testing::PrintToString(bed.log);
        EXPECT_EQ(bed.Global("result"), c.error) << c.script;
    }
}

// A watch that moves on by `step` each time it is read.
struct SteppingWatch {
    std::chrono::steady_clock::time_point now{};
    std::chrono::milliseconds step{0};
};

TEST(ScriptSandbox, AScriptIsStoppedAtItsDeadlineButNotForWaitingOnTheUser)
{
    ScriptBed bed;
    SteppingWatch watch;
    bed.host.SetWatch([&watch] { return watch.now += watch.step; });
    bed.host.SetTimeLimit(std::chrono::milliseconds(2000));
    ASSERT_EQ(bed.Run("RegisterCmdFunc('ClickBtn', 'loop', function() while true do end end)\n"
                      "RegisterCmdFunc('ClickBtn', 'ask', function()\n"
                      "  MessageBox('wait', 0) for i = 1, 10000 do end return true end)"),
              "");
    watch.step = std::chrono::milliseconds(100);
    EXPECT_FALSE(bed.host.CallScriptFunction("ClickBtn", "loop"));
    ASSERT_EQ(bed.log.size(), 1u);
    EXPECT_NE(bed.log[0].find("script stopped: it ran longer than 2000 ms"), std::string::npos) << bed.log[0];
    // The user takes a minute to answer the box; the script then still has its time.
    watch.step = std::chrono::milliseconds(0);
    bed.table.whileMessageBox = [&watch] { watch.now += std::chrono::minutes(1); };
    EXPECT_TRUE(bed.host.CallScriptFunction("ClickBtn", "ask"));
    EXPECT_EQ(bed.log.size(), 1u);
}

// The files a script has the table load: in its add-in's folder or the game folder, and
// only regular files within the size limit.
TEST(ScriptSandbox, ScriptFilesStayInTheAddinAndGameFoldersAndAreBounded)
{
    ScriptBed bed;
    const fs::path game = fs::canonical(bed.folder.Path());
    const fs::path addin = bed.WriteAddin("Activity.Files", Inside);
    std::ofstream(addin / "gui.xml") << "<gui/>";
    std::ofstream(game / "resources.xml") << "<resources/>";
    testing_support::TempFolder elsewhere;
    const fs::path secret = fs::canonical(elsewhere.Path()) / "secret.xml";
    std::ofstream(secret) << "<gui/>";
    const std::string escape = fs::relative(secret, game).string();
    fs::create_symlink(secret, addin / "link.xml");
    fs::create_symlink("/dev/zero", addin / "zero.xml");
    ASSERT_EQ(mkfifo((addin / "pipe.xml").c_str(), 0600), 0);
    std::ofstream(addin / "huge.xml").close();
    fs::resize_file(addin / "huge.xml", CScriptAddinManager::MaxScriptFileSize + 1);
    std::ofstream(addin / "main.lua") << "local names = {'Scripts/Activity.Files/gui.xml', 'resources.xml',\n"
                                         "  '" + (addin / "gui.xml").string() + "', 'Scripts/activity.files/GUI.XML',\n"
                                         "  'Scripts/Activity.Files/link.xml', 'Scripts/Activity.Files/zero.xml',\n"
                                         "  'Scripts/Activity.Files/pipe.xml', 'Scripts/Activity.Files/huge.xml',\n"
                                         "  'Scripts/Activity.Files', 'missing.xml', '" + escape + "', '/etc/passwd'}\n"
                                         "for _, name in ipairs(names) do\n"
                                         "  local ok, why = pcall(LoadGuiScript, name, '')\n"
                                         "  if not ok then SystemMessage(0, 0, why) end\n"
                                         "end\n"
                                         "local ok, why = pcall(LoadResources, '/dev/zero') SystemMessage(0, 0, why)";
    bed.host.LoadScriptAddin("Activity");
    ASSERT_TRUE(bed.log.empty()) << bed.log[0];
    const std::string gui = (game / "Scripts/Activity.Files/gui.xml").string();
    const std::vector<std::string> expected{
        "LoadGuiXml " + gui + " ",
        "LoadGuiXml " + (game / "resources.xml").string() + " ",
        "LoadGuiXml " + gui + " ",
        "LoadGuiXml " + gui + " ",
        "System Scripts/Activity.Files/link.xml lies outside the add-in's folder and the game folder",
        "System Scripts/Activity.Files/zero.xml lies outside the add-in's folder and the game folder",
        "System Scripts/Activity.Files/pipe.xml is not a regular file",
        "System Scripts/Activity.Files/huge.xml is larger than 8388608 bytes",
        "System Scripts/Activity.Files is not a regular file",
        "System missing.xml cannot be found: No such file or directory",
        "System " + escape + " lies outside the add-in's folder and the game folder",
        "System /etc/passwd lies outside the add-in's folder and the game folder",
        "System /dev/zero lies outside the add-in's folder and the game folder",
    };
    EXPECT_EQ(bed.table.calls, expected);
}

// A timer that fails every time says so with its add-in and function, and is dropped, once
// said, after a few failures in a row; one that fails now and then is kept.
TEST(ScriptSandbox, ATimerThatKeepsFailingIsDroppedOnce)
{
    ScriptBed bed;
    bed.WriteAddin("Activity.Timers", Inside,
                   "calls = 0\n"
                   "function Broken() error('no luck') end\n"
                   "RegisterCronTimerFunc('* * * * * ?', Broken)\n"
                   "RegisterCronTimerFunc('* * * * * ?', function()\n"
                   "  calls = calls + 1 if calls % 2 == 0 then error('every other time') end end)");
    bed.host.LoadScriptAddin("Activity");
    for (int tick = 0; tick < 6; ++tick) {
        bed.now += 1;
        bed.host.OnScriptCronTimer();
    }
    EXPECT_EQ(bed.Global("calls"), "6");
    ASSERT_EQ(bed.host.GetCronTimers().size(), 1u);
    const std::string broken = "cron timer Broken of add-in Activity.Timers";
    const std::string sometimes = "cron timer main.lua:4 of add-in Activity.Timers";
    ASSERT_EQ(bed.log.size(), 7u);
    EXPECT_EQ(bed.log[0].rfind("lua script func error:" + broken + ": ", 0), 0u) << bed.log[0];
    EXPECT_NE(bed.log[0].find("no luck"), std::string::npos);
    EXPECT_EQ(bed.log[1].rfind("lua script func error:" + broken, 0), 0u);
    EXPECT_EQ(bed.log[2].rfind("lua script func error:" + sometimes + ": ", 0), 0u) << bed.log[2];
    EXPECT_EQ(bed.log[3].rfind("lua script func error:" + broken, 0), 0u);
    EXPECT_EQ(bed.log[4], "The " + broken + " is dropped: it failed 3 times in a row");
    EXPECT_EQ(bed.log[5].rfind("lua script func error:" + sometimes, 0), 0u);
    EXPECT_EQ(bed.log[6].rfind("lua script func error:" + sometimes, 0), 0u);
}

// The cron timers share a part of every second of wall time. A timer that keeps using it
// up (here one that takes 1.5 s each second, within its own time limit) is stopped where
// the share ends, named in the log and dropped after a few seconds; the quick timer beside
// it runs every second all the while.
TEST(ScriptSandbox, ATimerThatKeepsUsingUpTheTimersShareIsDropped)
{
    ScriptBed bed;
    SteppingWatch watch;
    bed.host.SetWatch([&watch] { return watch.now += watch.step; });
    bed.host.SetTimeLimit(std::chrono::milliseconds(2000));
    bed.host.SetTimerShare(std::chrono::milliseconds(200));
    bed.WriteAddin("Activity.Slow", Inside,
                   "quick, slow = 0, 0\n"
                   "function Quick() quick = quick + 1 end\n"
                   "function Slow() for i = 1, 150000 do end slow = slow + 1 end\n"
                   "RegisterCronTimerFunc('* * * * * ?', Quick)\n"
                   "RegisterCronTimerFunc('* * * * * ?', Slow)");
    bed.host.LoadScriptAddin("Activity");
    ASSERT_TRUE(bed.log.empty()) << bed.log[0];
    // Each look at the watch, once every thousand instructions, finds 10 ms more.
    watch.step = std::chrono::milliseconds(10);
    for (int second = 0; second < 5; ++second) {
        bed.now += 1;
        watch.now += std::chrono::seconds(1);
        bed.host.OnScriptCronTimer();
    }
    EXPECT_EQ(bed.Global("quick"), "5");
    EXPECT_EQ(bed.Global("slow"), "0");
    ASSERT_EQ(bed.host.GetCronTimers().size(), 1u);
    const std::string slow = "cron timer Slow of add-in Activity.Slow";
    ASSERT_EQ(bed.log.size(), 4u);
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(bed.log[line].rfind("lua script func error:" + slow + ": ", 0), 0u) << bed.log[line];
        EXPECT_NE(bed.log[line].find("script stopped: it used up its add-in's part (200 ms) of the timers' share of 200 ms a second"),
                  std::string::npos)
            << bed.log[line];
    }
    EXPECT_EQ(bed.log[3], "The " + slow + " is dropped: it failed 3 times in a row");
}

// Lua 5.1 does not collect when an allocation fails: an add-in that ran out of memory
// fails alone, and the next one loads and runs in the memory the first one left.
TEST(ScriptSandbox, AnAddinOutOfMemoryLeavesTheNextOneItsMemory)
{
    ScriptBed bed;
    bed.WriteAddin("Activity.1", Inside,
                   "local hoard = {} for i = 1, 1e9 do hoard[i] = string.rep('x', 1000000) .. i end");
    bed.WriteAddin("Activity.2", Inside,
                   "local made = {} for i = 1, 16 do made[i] = string.rep('y', 1000000) .. i end loaded = #made");
    bed.host.LoadScriptAddin("Activity");
    ASSERT_EQ(bed.log.size(), 1u) << bed.log[1];
    EXPECT_EQ(bed.log[0], "Lua error: add-in Activity.1: not enough memory");
    EXPECT_EQ(bed.Global("loaded"), "16");
}

} // namespace
