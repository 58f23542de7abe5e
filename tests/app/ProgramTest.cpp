#include "core/CGameSave.h"
#include "core/ScoreHistoryStore.h"
#include "tests/support/ChildEnd.h"
#include "tests/support/LibraryLayout.h"
#include "tests/support/StagedTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using testing_support::WaitForEnd;

namespace {

using testing::HasSubstr;
using testing::Not;

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// The exit code of a shell command (128 + the signal that ended it) and what it wrote.
ProgramRun RunCommand(const std::string& command)
{
    ProgramRun run;
    FILE* output = popen(command.c_str(), "r");
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), output))
        run.output += chunk.data();
    const int status = pclose(output);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Runs the staged program of the copy without a user: every message box is answered with
// its default button and written to the error output, and the window gets a close request
// after `closeAfterMs`.
ProgramRun RunProgram(const testing_support::StagedTree& tree, int closeAfterMs,
                      const std::string& display = "QT_QPA_PLATFORM=offscreen")
{
    return RunCommand("cd '" + tree.GameFolder().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u "
                      + "QT_QPA_PLATFORM " + display + " MARDLE_MESSAGEBOX_ANSWER=default MARDLE_CLOSE_AFTER_MS="
                      + std::to_string(closeAfterMs) + " timeout -k 5 30 ./Mardle 2>&1");
}

// Runs the staged program of the copy against its local table on auto-play until the first
// hand is settled, when it closes; `environment` adds variables (NAME=value ...).
ProgramRun PlayOneHand(const testing_support::StagedTree& tree, const std::string& environment = "")
{
    return RunCommand("cd '" + tree.GameFolder().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY "
                      + "-u MARDLE_KERNEL_EVENTS QT_QPA_PLATFORM=offscreen MARDLE_MESSAGEBOX_ANSWER=default "
                      + "MARDLE_AUTOPLAY=1 MARDLE_TABLE_THINK_MS=0 MARDLE_TABLE_SEED=7 MARDLE_CLOSE_AFTER_HANDS=1 "
                      + environment + " timeout -k 5 120 ./Mardle 2>&1");
}

// The hand was played to its end: its replay was written whole.
bool PlayedAHand(const testing_support::StagedTree& tree)
{
    CGameSave replay;
    return replay.ReadFile(tree.GameFolder() / "DefaultSave.mdsv");
}

TEST(ProgramTest, StartsAndClosesCleanly)
{
    testing_support::StagedTree tree;
    const ProgramRun run = RunProgram(tree, 500);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr("message box:")));
    EXPECT_THAT(run.output, Not(HasSubstr("Sanitizer")));
    EXPECT_THAT(run.output, Not(HasSubstr("runtime error")));
}

// Mend: the replay viewer plays no live hand, even with auto-play asked for: the kernel
// hosts no table, nothing is dealt, nothing is recorded, and its close asks nothing.
TEST(ProgramTest, TheReplayViewerWithAutoPlayDealsNothingAndWritesNothing)
{
    testing_support::StagedTree tree;
    const ProgramRun run = RunCommand("cd '" + tree.GameFolder().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY "
                                      + "-u MARDLE_KERNEL_EVENTS QT_QPA_PLATFORM=offscreen MARDLE_MESSAGEBOX_ANSWER=default "
                                      + "MARDLE_AUTOPLAY=1 MARDLE_TABLE_THINK_MS=0 MARDLE_TABLE_SEED=7 "
                                      + "MARDLE_CLOSE_AFTER_MS=3000 timeout -k 5 30 ./Mardle -review 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr("message box:")));
    EXPECT_FALSE(std::filesystem::exists(tree.GameFolder() / "DefaultSave.mdsv"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.GameFolder()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("HSD_")) << entry.path();
}

TEST(ProgramTest, WithoutTheSharedComponentsTheStartFails)
{
    testing_support::StagedTree tree;
    std::filesystem::remove(tree.PlatformFolder() / "Brindmoor.so");
    const ProgramRun run = RunProgram(tree, 500);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("由于 [ 头像组件加载失败 ] 游戏程序即将退出。"));
}

TEST(ProgramTest, WithoutTheKernelTheStartFails)
{
    testing_support::StagedTree tree;
    std::filesystem::remove(tree.PlatformFolder() / "Kestrune.so");
    const ProgramRun run = RunProgram(tree, 500);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("由于 [ 游戏框架内核模块加载失败 ] 游戏程序即将退出。"));
}

// A named pipe in place of a component library is refused by name before the system's
// loader could wait on it for good: the start ends with the component's text and the log
// says which file was refused and why.
TEST(ProgramTest, APipeInPlaceOfAComponentEndsTheStartNamingTheRefusal)
{
    const struct {
        const char* library;
        const char* text;
    } cases[] = {
        {"Kestrune.so", "由于 [ 游戏框架内核模块加载失败 ] 游戏程序即将退出。"},
        {"Brindmoor.so", "由于 [ 头像组件加载失败 ] 游戏程序即将退出。"},
        {"Pallowin.so", "由于 [ 人物秀组件加载失败! ] 游戏程序即将退出。"},
    };
    for (const auto& each : cases) {
        testing_support::StagedTree tree;
        const std::filesystem::path library = tree.PlatformFolder() / each.library;
        std::filesystem::remove(library);
        ASSERT_EQ(mkfifo(library.c_str(), 0600), 0);
        const ProgramRun run = RunProgram(tree, 500);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_THAT(run.output, HasSubstr(each.text));
        EXPECT_THAT(run.output, HasSubstr("\"" + library.string() + "\"加载失败，错误代码：" + library.string()
                                          + ": the file is not a regular file"));
    }
}

TEST(ProgramTest, WithoutADisplayItSaysSoAndHowToRunWithoutOne)
{
    testing_support::StagedTree tree;
    for (const char* display : {"", "DISPLAY=:9999 QT_QPA_PLATFORM=xcb"}) {
        const ProgramRun run = RunProgram(tree, 500, display);
        EXPECT_EQ(run.exitCode, 1) << display << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr("Mardle needs a graphical display and could not open one")) << display;
        EXPECT_THAT(run.output, HasSubstr("QT_QPA_PLATFORM=offscreen")) << display;
        EXPECT_THAT(run.output, Not(HasSubstr("Reinstalling"))) << display;
    }
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts the staged program of the copy on its local table on auto-play, with its output
// into `outputFile`; `boxes` says how its message boxes are answered (with
// "-u MARDLE_MESSAGEBOX_ANSWER" they wait for a user). The process id, which the program
// keeps through the shell's exec; -1 when it could not start.
pid_t StartProgram(const testing_support::StagedTree& tree, const std::filesystem::path& outputFile,
                   const std::string& boxes = "MARDLE_MESSAGEBOX_ANSWER=default")
{
    const std::string command = "cd '" + tree.GameFolder().string() + "' && exec env -u DISPLAY -u WAYLAND_DISPLAY "
        + "-u MARDLE_KERNEL_EVENTS " + boxes + " QT_QPA_PLATFORM=offscreen MARDLE_AUTOPLAY=1 "
        + "MARDLE_TABLE_THINK_MS=40 MARDLE_TABLE_SEED=7 ./Mardle > '" + outputFile.string() + "' 2>&1";
    const pid_t program = fork();
    if (program == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return program;
}

// Whether `text` shows in the output file within `limit`.
bool OutputShows(const std::filesystem::path& outputFile, const std::string& text, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (FileText(outputFile).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The program ended within the wait, by itself (not by a signal's default course), with
// exit code 0.
testing::AssertionResult EndedWithExitCodeZero(const std::optional<int>& status)
{
    if (!status.has_value())
        return testing::AssertionFailure() << "the signal did not end the program";
    if (!WIFEXITED(*status))
        return testing::AssertionFailure() << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    if (WEXITSTATUS(*status) != 0)
        return testing::AssertionFailure() << "exit code " << WEXITSTATUS(*status);
    return testing::AssertionSuccess();
}

// SIGTERM, SIGINT and SIGHUP in the middle of a hand against the local table end the
// program as a close without a question: exit code 0, the options saved, the replay and
// the score history whole, no temporary file left.
TEST(ProgramTest, ATerminationSignalMidHandEndsTheProgramInOrder)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        testing_support::StagedTree tree;
        const std::filesystem::path game = tree.GameFolder();
        std::ofstream(game / "UserConfig.ini", std::ios::trunc) << "[GameOption]\nGameSound=1\n";
        const std::filesystem::path outputFile = tree.PlatformFolder() / "program-output.txt";
        const pid_t program = StartProgram(tree, outputFile);
        ASSERT_GT(program, 0);
        // The first hand's replay is written at its settlement; the next hand starts then.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!std::filesystem::exists(game / "DefaultSave.mdsv") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(std::filesystem::exists(game / "DefaultSave.mdsv"));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(program, signalNumber);
        const std::optional<int> status = WaitForEnd(program, std::chrono::seconds(10));
        const std::string output = FileText(outputFile);
        ASSERT_TRUE(EndedWithExitCodeZero(status)) << sigabbrev_np(signalNumber) << "\n" << output;
        EXPECT_THAT(output, Not(HasSubstr("Sanitizer")));
        EXPECT_THAT(output, Not(HasSubstr("runtime error")));

        EXPECT_THAT(FileText(game / "UserConfig.ini"), HasSubstr("ChatTextColor="));
        CGameSave replay;
        EXPECT_TRUE(replay.ReadFile(game / "DefaultSave.mdsv")) << replay.GetLastError();
        int histories = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
            const std::string name = entry.path().filename().string();
            const bool temporary = name.starts_with(".") && (name.find(".mdsv.") != std::string::npos
                                                             || name.find(".DATA.") != std::string::npos
                                                             || name.find(".ini.") != std::string::npos);
            EXPECT_FALSE(temporary) << "a temporary file is left: " << entry.path();
            if (name.starts_with("HSD_") && name.ends_with(".DATA")) {
                ScoreHistoryStore history;
                EXPECT_TRUE(history.Load(entry.path())) << entry.path() << ": " << history.GetLastError();
                ++histories;
            }
        }
        EXPECT_EQ(histories, 1);
    }
}

// Two clients of one user started from one game folder play their hands at the same time;
// each hand is added to the user's score history as the file is then, so the file ends with
// every hand of both.
TEST(ProgramTest, TwoClientsOnOneGameFolderKeepEveryHandInTheScoreHistory)
{
    constexpr int HandsEach = 6;
    testing_support::StagedTree tree;
    ProgramRun runs[2];
    std::thread clients[2];
    for (int client = 0; client < 2; ++client) {
        clients[client] = std::thread([&, client] {
            runs[client] = PlayOneHand(tree, "MARDLE_CLOSE_AFTER_HANDS=" + std::to_string(HandsEach)
                                                 + " MARDLE_TABLE_SEED=" + std::to_string(11 + client));
        });
    }
    for (std::thread& client : clients)
        client.join();
    for (const ProgramRun& run : runs)
        ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::filesystem::path> histories;
    for (const auto& entry : std::filesystem::directory_iterator(tree.GameFolder() / "UserData"))
        histories.push_back(entry.path());
    ASSERT_EQ(histories.size(), 1u);
    ScoreHistoryStore history;
    ASSERT_TRUE(history.Load(histories[0])) << history.GetLastError();
    EXPECT_EQ(history.GetCount(), 2u * HandsEach);
}

// Without the sound library, or with one that lacks a function the output uses (as an SDL
// older than 2.24 lacks SDL_ResetHint), the client plays its hand silently and ends in
// order; the log says once why. The library is found by name through the library path,
// where a folder of the test's own comes first.
TEST(ProgramTest, WithoutTheSoundLibraryTheClientPlaysSilentlyAndSaysWhyOnce)
{
    const struct {
        const char* library;
        const char* reason;
    } cases[] = {
        {"", "file too short"},
        {"Pallowin.so", "undefined symbol: SDL_SetHint"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.reason);
        testing_support::StagedTree tree;
        testing_support::TempFolder libraries;
        const std::filesystem::path mixer = libraries.Path() / "libSDL2_mixer-2.0.so.0";
        if (*each.library == '\0')
            std::ofstream{mixer};
        else
            std::filesystem::copy_file(tree.PlatformFolder() / each.library, mixer);
        const ProgramRun run = PlayOneHand(tree, "LD_LIBRARY_PATH='" + libraries.Path().string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string said = "No sound: " + mixer.string() + ": " + each.reason + "\n";
        EXPECT_THAT(run.output, HasSubstr(said));
        EXPECT_EQ(run.output.find("No sound"), run.output.rfind("No sound")) << run.output;
        EXPECT_TRUE(PlayedAHand(tree)) << run.output;
    }
}

// The browser module is checked before it is loaded. Cut short inside its loaded segments
// it would end the client with SIGBUS when the first page opens; a pipe in its place would
// freeze the window. Either leaves the client without a browser: an add-in's pages do not
// open, the log says once why, with the module's path, and the hand is played.
TEST(ProgramTest, ABrowserModuleCutShortOrAPipeInItsPlaceLeavesTheClientWithoutABrowser)
{
    const struct {
        const char* damage;
        const char* reason;
    } cases[] = {
        {"cut inside its first segment", "damaged"},
        {"a pipe in its place", "the file is not a regular file"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.damage);
        testing_support::StagedTree tree;
        const std::filesystem::path module = tree.GameFolder() / "MardleBrowser.so";
        if (each.reason == std::string("damaged")) {
            const auto layout = testing_support::LibraryLayout::Of(module);
            std::filesystem::resize_file(module, layout.firstSegmentStart + layout.firstSegmentSize / 2);
        } else {
            std::filesystem::remove(module);
            ASSERT_EQ(mkfifo(module.c_str(), 0600), 0);
        }
        const std::filesystem::path addin = tree.GameFolder() / "Scripts" / "Activity.Pages";
        std::filesystem::create_directories(addin);
        std::ofstream(addin / "Config.xml")
            << "<Config><TimeRange start=\"2020-01-01 00:00:00\" end=\"2099-12-31 23:59:59\"/>"
               "<Script file=\"main.lua\"/></Config>\n";
        // A named web dialog and a modal one.
        std::ofstream(addin / "main.lua") << "OpenUrl(\"about:blank\", 0)\nOpenUrl(\"about:blank\", 1)\n";
        const ProgramRun run = PlayOneHand(tree);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_THAT(run.output, HasSubstr("No browser: " + module.string() + ": " + each.reason + "\n"));
        EXPECT_EQ(run.output.find("No browser"), run.output.rfind("No browser")) << run.output;
        EXPECT_TRUE(PlayedAHand(tree)) << run.output;
    }
}

// An add-in whose GUI XML nests 90,000 levels deep is refused with the file's name; the
// client starts and plays its hand all the same. The levels are written in the ways a count
// that reads the text otherwise than the parser would miss: a vertical tab before a quoted
// value holding "/>", and a declaration inside each element whose quoted value holds end tags.
TEST(ProgramTest, ADeeplyNestedAddinGuiXmlIsRefusedByNameAndTheClientPlaysOn)
{
    const std::string levels[] = {"<component>", "<c a=\v\"/>\">", "<c><?xml version='</c></c>'?>"};
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        testing_support::StagedTree tree;
        const std::filesystem::path addin = tree.GameFolder() / "Scripts" / "Activity.Deep";
        std::filesystem::create_directories(addin);
        std::ofstream(addin / "Config.xml")
            << "<Config><TimeRange start=\"2020-01-01 00:00:00\" end=\"2099-12-31 23:59:59\"/>"
               "<Script file=\"main.lua\"/></Config>\n";
        std::ofstream(addin / "main.lua") << "LoadGuiScript(\"Scripts/Activity.Deep/gui.xml\", \"\")\n";
        {
            std::ofstream gui(addin / "gui.xml");
            gui << "<gui>";
            for (int count = 0; count < 90000; ++count)
                gui << level;
            gui << "</gui>";
        }
        const ProgramRun run = PlayOneHand(tree);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_THAT(run.output, HasSubstr("XML error in " + (addin / "gui.xml").string()
                                          + ": elements are nested deeper than 256 levels"));
        EXPECT_TRUE(PlayedAHand(tree)) << run.output;
    }
}

// An add-in folder "Activity.Test" whose script is `script`, valid from 2020 to 2099.
void WriteActivityAddin(const testing_support::StagedTree& tree, const std::string& script)
{
    const std::filesystem::path addin = tree.GameFolder() / "Scripts" / "Activity.Test";
    std::filesystem::create_directories(addin);
    std::ofstream(addin / "Config.xml") << "<Config><TimeRange start=\"2020-01-01 00:00:00\" end=\"2099-12-31 "
                                           "23:59:59\"/><Script file=\"main.lua\"/></Config>\n";
    std::ofstream(addin / "main.lua") << script;
}

// A timer that takes a second of every second, in few instructions, is stopped where the
// timers' share of the second ends, named in the log, and dropped; the hand is played. The
// computer players think a while, so that the hand outlasts the timer's first seconds
// however fast the machine.
TEST(ProgramTest, AnAddinsSlowTimerIsDroppedAndTheHandIsPlayed)
{
    testing_support::StagedTree tree;
    WriteActivityAddin(tree, "function Slow()\n"
                             "  local started = os.clock()\n"
                             "  repeat local filler = string.rep('x', 1000000) until os.clock() - started > 1\n"
                             "end\n"
                             "RegisterCronTimerFunc('* * * * * ?', Slow)\n");
    const ProgramRun run = PlayOneHand(tree, "MARDLE_TABLE_THINK_MS=100");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Stopped inside, or ended by itself past the share between two looks at the time.
    EXPECT_THAT(run.output, HasSubstr("cron timer Slow of add-in Activity.Test"));
    EXPECT_THAT(run.output, HasSubstr("of the timers' share of 200 ms a second"));
    EXPECT_THAT(run.output, HasSubstr("The cron timer Slow of add-in Activity.Test is dropped"));
    EXPECT_TRUE(PlayedAHand(tree)) << run.output;
}

// A termination signal while an add-in's box waits for the user, in the middle of a hand:
// the box closes, the script goes no further, no other box opens, and the program ends in
// order. The timer says in the log (through a timer it cannot register) that its box opens.
TEST(ProgramTest, ATerminationSignalWhileAnAddinsBoxWaitsEndsTheProgram)
{
    const struct {
        const char* name;
        const char* boxes;
    } cases[] = {
        {"two boxes in a row", "MessageBox('one', 0) MessageBox('two', 0)"},
        {"boxes in a loop", "while true do MessageBox('again', 0) end"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        testing_support::StagedTree tree;
        const std::filesystem::path game = tree.GameFolder();
        WriteActivityAddin(tree, std::string("local ticks = 0\n"
                                             "RegisterCronTimerFunc('* * * * * ?', function()\n"
                                             "  ticks = ticks + 1 if ticks ~= 2 then return end\n"
                                             "  RegisterCronTimerFunc('box opens', function() end)\n  ")
                                     + each.boxes + "\nend)\n");
        const std::filesystem::path outputFile = tree.PlatformFolder() / "program-output.txt";
        const pid_t program = StartProgram(tree, outputFile, "-u MARDLE_MESSAGEBOX_ANSWER");
        ASSERT_GT(program, 0);
        const bool boxOpened = OutputShows(outputFile, "not registered", std::chrono::seconds(60));
        kill(program, SIGTERM);
        const std::optional<int> status = WaitForEnd(program, std::chrono::seconds(10));
        const std::string output = FileText(outputFile);
        ASSERT_TRUE(boxOpened) << "the add-in's box did not open within a minute\n" << output;
        ASSERT_TRUE(EndedWithExitCodeZero(status)) << "SIGTERM\n" << output;
        EXPECT_THAT(output, HasSubstr("script stopped: the client is ending"));
        EXPECT_THAT(output, Not(HasSubstr("Sanitizer")));
    }
}

// SIGTERM while an add-in works inside C or loops on boxes (answered at once, as in an
// unattended run): the script stops, and the program ends in order with exit code 0. The
// add-in says in the log when it has begun (through a timer it cannot register). A script
// that would run on for seconds is stopped by the signal itself, not by its own deadline.
TEST(ProgramTest, ATerminationSignalEndsTheProgramWhileAnAddinWorksInsideC)
{
    const struct {
        const char* name;
        const char* script;
        bool stoppedByTheEnd;
    } cases[] = {
        {"a sort of a long text in a timer",
         "local p = 'b' for i = 1, 24 do p = p .. p end local u = {} for i = 1, 300 do u[i] = p end\n"
         "RegisterCronTimerFunc('* * * * * ?', function() Begun() while true do table.sort(u) end end)\n",
         false},
        {"comparisons of long texts in a timer",
         "local z = string.rep('a\\0', 8e6) local y = z:sub(3) .. 'a\\0'\n"
         "RegisterCronTimerFunc('* * * * * ?', function() Begun() while true do local b = z < y end end)\n",
         false},
        {"the old name of gmatch in a timer",
         "RegisterCronTimerFunc('* * * * * ?', function() Begun()\n"
         "  for x in string.gfind(string.rep('a', 30000), '.-.-.-.-b') do end end)\n",
         false},
        {"a handler that loops", "Begun() xpcall(function() error('x') end, function(e) while true do end end)\n",
         true},
        {"boxes in a loop", "Begun() while true do MessageBox('again', 0) end\n", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        testing_support::StagedTree tree;
        WriteActivityAddin(tree, std::string("function Begun() RegisterCronTimerFunc('begun', function() end) end\n")
                                     + each.script);
        const std::filesystem::path outputFile = tree.PlatformFolder() / "program-output.txt";
        const pid_t program = StartProgram(tree, outputFile);
        ASSERT_GT(program, 0);
        const bool begun = OutputShows(outputFile, "begun", std::chrono::seconds(60));
        kill(program, SIGTERM);
        const std::optional<int> status = WaitForEnd(program, std::chrono::seconds(10));
        const std::string output = FileText(outputFile);
        ASSERT_TRUE(begun) << "the add-in did not begin within a minute\n" << output;
        ASSERT_TRUE(EndedWithExitCodeZero(status)) << "SIGTERM\n" << output;
        // Not the last resort's end after the bound, which ends with exit code 0 too.
        EXPECT_THAT(output, Not(HasSubstr("The orderly end did not finish")));
        if (each.stoppedByTheEnd) {
            EXPECT_THAT(output, HasSubstr("script stopped: the client is ending"));
        }
        EXPECT_THAT(output, Not(HasSubstr("Sanitizer")));
    }
}

// Whether the process has its own handler for SIGTERM: the caught-signals mask of its status.
bool CatchesSigterm(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1) != 0;
    }
    return false;
}

// The threads of a process.
std::size_t ThreadCount(pid_t process)
{
    std::error_code error;
    std::size_t count = 0;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(process) + "/task", error), end;
         !error && it != end; it.increment(error))
        ++count;
    return count;
}

// SIGTERM early in the start, the moment the program has a second thread (before its
// window, its options or its application object): it ends with exit code 0, not by the
// signal's default course.
TEST(ProgramTest, ASignalEarlyInTheStartEndsTheProgramWithExitCodeZero)
{
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        testing_support::StagedTree tree;
        const std::filesystem::path outputFile = tree.PlatformFolder() / "program-output.txt";
        const pid_t program = StartProgram(tree, outputFile);
        ASSERT_GT(program, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto early = [program] {
            return FileText("/proc/" + std::to_string(program) + "/comm") == "Mardle\n" && ThreadCount(program) >= 2;
        };
        bool wasEarly = false;
        while (!(wasEarly = early()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        kill(program, SIGTERM);
        const bool caught = CatchesSigterm(program);
        const std::optional<int> status = WaitForEnd(program, std::chrono::seconds(30));
        const std::string output = FileText(outputFile);
        ASSERT_TRUE(wasEarly) << "the program did not have a second thread within a minute\n" << output;
        EXPECT_TRUE(caught) << "the program had not taken SIGTERM when it had a second thread";
        ASSERT_TRUE(EndedWithExitCodeZero(status)) << "SIGTERM\n" << output;
    }
}

} // namespace
