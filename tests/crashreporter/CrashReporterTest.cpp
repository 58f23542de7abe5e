/*
 * Tests the crash reporter both end to end and in parts. The end-to-end tests copy the reporter
 * and the crash_on_purpose program into a temporary platform layout and run the program through a
 * shell. Each run reads the thread id the program prints first, then everything the program and
 * reporter write, and finally the CrashReport_ file left behind. The other tests check pieces in
 * process: parsing /proc maps text into modules, choosing report folders from the environment, and
 * parsing the reporter's command line.
 */
#include "tools/crashreporter/CrashReporter.h"

#include "tools/crashreporter/ProcessModules.h"

#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using crashreporter::CrashReporter;

// status is the raw wait status, read with WIFSIGNALED and WTERMSIG. threadId is the first output
// line, which the program prints before it crashes.
struct CrashRun {
    int status = 0;
    std::string threadId;
    // What the program and the reporter wrote to the error output.
    std::string errorOutput;
};

// Runs the crashing program from a copy of the platform layout: reporter in the folder,
// program in its game folder below. `launcher` goes before the program (an environment,
// another user), `switches` after the user key.
CrashRun RunCrasher(const fs::path& platformFolder, const std::string& userKey, const std::string& switches = "",
                    const std::string& launcher = "")
{
    // With exec, the shell becomes the launcher or the program, with errors joined to the pipe.
    // The status pclose returns is then the program's own, including its signal, and not a shell
    // exit code. The user key is single-quoted, so it must hold no quote.
    const std::string command = "exec 2>&1 " + launcher + " " + (platformFolder / "Mardle" / "crash_on_purpose").string()
        + " '" + userKey + "' " + switches;
    FILE* output = popen(command.c_str(), "r");
    CrashRun run;
    std::array<char, 512> line{};
    // The first line is the thread id; the rest, the error output, is gathered until the program
    // ends.
    if (std::fgets(line.data(), line.size(), output))
        run.threadId = std::string(line.data(), std::strcspn(line.data(), "\n"));
    while (std::fgets(line.data(), line.size(), output))
        run.errorOutput += line.data();
    run.status = pclose(output);
    return run;
}

CrashRun CrashInFolder(const fs::path& platformFolder, const std::string& userKey, const std::string& switches = "",
                       const std::string& launcher = "")
{
    fs::create_directories(platformFolder / "Mardle");
    // The reporter goes in the platform folder and the program one folder below it, since the
    // crash handler is installed to look one folder above the program's own.
    fs::copy_file(QUORREL_PATH, platformFolder / "quorrel");
    fs::copy_file(CRASHER_PATH, platformFolder / "Mardle" / "crash_on_purpose");
    return RunCrasher(platformFolder, userKey, switches, launcher);
}

std::string ReadReport(const fs::path& folder)
{
    // Returns the first CrashReport_ file found, or an empty text if there is none, which the
    // tests read as no report.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("CrashReport_")) {
            std::ifstream file(entry.path());
            std::ostringstream text;
            text << file.rdbuf();
            return text.str();
        }
    }
    return {};
}

TEST(CrashReporterTest, CrashingProgramHandsItsRecordToTheReporter)
{
    testing_support::TempFolder folder;
    const auto run = CrashInFolder(folder.Path(), "user-0042");

    ASSERT_TRUE(WIFSIGNALED(run.status));
    EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);
    const auto report = ReadReport(folder.Path());
    ASSERT_FALSE(report.empty());
    // The expected record size, thread id and user key show that the record crossed from the
    // crashing program to the reporter intact.
    EXPECT_NE(report.find("record size: 304\n"), std::string::npos) << report;
    EXPECT_NE(report.find("thread id: " + run.threadId + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find("user key: user-0042\n"), std::string::npos) << report;
    EXPECT_NE(report.find("signal: 11 (SIGSEGV)\n"), std::string::npos) << report;
}

// The first line of `report` that starts with `prefix`, without the prefix.
std::string LineAfter(const std::string& report, const std::string& prefix)
{
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with(prefix))
            return line.substr(prefix.size());
    }
    return {};
}

struct FrameLine {
    std::uint64_t address = 0;
    std::string module;
    std::string offset;
};

// "  #n 0xADDRESS module+0xOFFSET ...".
FrameLine ParseFrame(const std::string& rest)
{
    std::istringstream fields(rest);
    std::string address, place;
    fields >> address >> place;
    FrameLine frame;
    frame.address = std::stoull(address, nullptr, 16);
    // rfind takes the last +0x, so a module path that itself holds +0x still splits correctly.
    // Without one, module and offset stay empty. The offset keeps its 0x, the form addr2line is
    // given.
    const auto plus = place.rfind("+0x");
    if (plus != std::string::npos) {
        frame.module = place.substr(0, plus);
        frame.offset = place.substr(plus + 1);
    }
    return frame;
}

// The function addr2line names at the module's offset.
std::string Symbolised(const FrameLine& frame)
{
    // -f prints the function name on the first output line and -C demangles it, so a C++ function
    // reads as CrashHereOnPurpose().
    FILE* output = popen(("addr2line -f -C -e '" + frame.module + "' " + frame.offset).c_str(), "r");
    std::array<char, 256> line{};
    std::string function;
    if (output != nullptr && std::fgets(line.data(), line.size(), output))
        function = std::string(line.data(), std::strcspn(line.data(), "\n"));
    if (output != nullptr)
        pclose(output);
    return function;
}

TEST(CrashReporterTest, TheReportHoldsTheFramesRegistersAndModulesOfTheCrash)
{
    testing_support::TempFolder folder;
    CrashInFolder(folder.Path(), "user-0042");
    const auto report = ReadReport(folder.Path());
    const std::string program = (folder.Path() / "Mardle" / "crash_on_purpose").string();

    // The crashing program writes to g_faultAddress, and the report must give that value as
    // sixteen hex digits.
    EXPECT_EQ(LineAfter(report, "fault address: "), "0x0000000000000028") << report;
    const FrameLine crashed = ParseFrame(LineAfter(report, "  #0 "));
    const FrameLine caller = ParseFrame(LineAfter(report, "  #1 "));
    EXPECT_EQ(crashed.module, program) << report;
    // Frame #0 must be the crashing function and frame #1 its caller, main, both named from their
    // module offsets alone.
    EXPECT_EQ(Symbolised(crashed), "CrashHereOnPurpose()") << report;
    EXPECT_EQ(Symbolised(caller), "main") << report;

    const std::string registers = LineAfter(report, "  rip ");
    ASSERT_FALSE(registers.empty()) << report;
    // The first field after rip must be the same address as frame #0.
    EXPECT_EQ(std::stoull(registers.substr(0, registers.find(' ')), nullptr, 16), crashed.address) << report;

    std::istringstream lines(report.substr(report.find("modules:\n")));
    std::string line;
    bool programListed = false;
    while (std::getline(lines, line)) {
        std::uint64_t start = 0, end = 0;
        char path[1024] = {};
        // Each module line is a hex start-end range followed by the path. The program's line must
        // span frame #0's address, and the last matching line decides.
        if (std::sscanf(line.c_str(), " 0x%lx-0x%lx %1023[^\n]", &start, &end, path) == 3 && program == path)
            programListed = start <= crashed.address && crashed.address < end;
    }
    EXPECT_TRUE(programListed) << report;
}

TEST(CrashReporterTest, ModulesJoinTheirMappingsAndPlaceAddressesInTheirFiles)
{
    // Three mappings of one file, then the heap, an anonymous mapping and a bad line. Only the
    // file becomes a module, joined from its first start to its last end. Bracketed names,
    // nameless mappings and lines that do not parse are left out.
    const std::string maps =
        "7f0000000000-7f0000001000 r--p 00000000 08:01 42   /opt/My Games/libx.so\n"
        "7f0000001000-7f0000003000 r-xp 00001000 08:01 42   /opt/My Games/libx.so\n"
        "7f0000003000-7f0000004000 rw-p 00003000 08:01 42   /opt/My Games/libx.so\n"
        "7f0000004000-7f0000005000 rw-p 00000000 00:00 0    [heap]\n"
        "7f0000005000-7f0000006000 rw-p 00000000 00:00 0\n"
        "not a map line\n";
    // No process to read ELF headers from: the file's offsets stand for its addresses.
    const auto modules = crashreporter::ProcessModules::Parse(maps, crashreporter::RemoteMemory(0x7FFFFFFF));
    ASSERT_EQ(modules.Modules().size(), 1u);
    EXPECT_EQ(modules.Modules()[0].path, "/opt/My Games/libx.so");
    EXPECT_EQ(modules.Modules()[0].start, 0x7f0000000000u);
    EXPECT_EQ(modules.Modules()[0].end, 0x7f0000004000u);
    const auto inside = modules.Find(0x7f0000001234);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->module->path, "/opt/My Games/libx.so");
    // 0x7f0000001234 lies 0x1234 past the module's start. Since offsets stand for addresses here,
    // that is also its place in the file.
    EXPECT_EQ(inside->offset, 0x1234u);
    // Addresses past the joined end, or below every module, find nothing.
    EXPECT_FALSE(modules.Find(0x7f0000004010));
    EXPECT_FALSE(modules.Find(0x1000));
}

TEST(CrashReporterTest, UserKeyIsCutToThirtyTwoCharacters)
{
    testing_support::TempFolder folder;
    // A 40-character key must reach the report as its first 32 characters.
    const std::string key(40, 'k');
    CrashInFolder(folder.Path(), key);

    const auto report = ReadReport(folder.Path());
    EXPECT_NE(report.find("user key: " + key.substr(0, 32) + "\n"), std::string::npos) << report;
}

TEST(CrashReporterTest, UserKeyFollowsTheUserWhoEntered)
{
    testing_support::TempFolder folder;
    // The program sets user id 12345 through the global options instead of a key, and the report's
    // key must be that id.
    CrashInFolder(folder.Path(), "--user-id=12345");

    const auto report = ReadReport(folder.Path());
    EXPECT_NE(report.find("user key: 12345\n"), std::string::npos) << report;
}

TEST(CrashReporterTest, WithoutReporterTheSignalStillEndsTheProgramAndSaysSo)
{
    testing_support::TempFolder folder;
    // Only the program is staged, so the handler cannot start the reporter. It must say so on the
    // error output, and the program must still die of its signal.
    fs::create_directories(folder.Path() / "Mardle");
    fs::copy_file(CRASHER_PATH, folder.Path() / "Mardle" / "crash_on_purpose");
    const auto run = RunCrasher(folder.Path(), "user-0042");

    ASSERT_TRUE(WIFSIGNALED(run.status));
    EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);
    EXPECT_NE(run.errorOutput.find("crash_on_purpose: the crash reporter " + (folder.Path() / "quorrel").string()
                                   + " could not be started; no crash report\n"),
              std::string::npos)
        << run.errorOutput;
}

TEST(CrashReporterTest, AReporterThatNeverAnswersIsEndedAfterTheWait)
{
    testing_support::TempFolder folder;
    fs::create_directories(folder.Path() / "Mardle");
    fs::copy_file(CRASHER_PATH, folder.Path() / "Mardle" / "crash_on_purpose");
    const fs::path pidFile = folder.Path() / "reporter.pid";
    {
        // This quorrel is a shell script that writes its process id and then sleeps without ever
        // answering.
        std::ofstream reporter(folder.Path() / "quorrel");
        // Lets go of the output the test reads, so a reporter left running fails the test
        // instead of holding it.
        reporter << "#!/bin/sh\necho $$ > '" << pidFile.string() << "'\nexec sleep 600 >/dev/null 2>&1\n";
    }
    fs::permissions(folder.Path() / "quorrel", fs::perms::owner_all);
    // A 2000 ms wait is far under the script's 600 s sleep, so the handler must end the reporter
    // itself.
    const auto run = RunCrasher(folder.Path(), "user-0042", "--reporter-wait-ms=2000");

    ASSERT_TRUE(WIFSIGNALED(run.status));
    EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);
    std::ifstream pidText(pidFile);
    pid_t reporter = 0;
    ASSERT_TRUE(pidText >> reporter);
    // kill with signal 0 only checks that the process exists. It must be gone; one left running is
    // killed so it does not outlast the test.
    EXPECT_NE(kill(reporter, 0), 0) << "the reporter " << reporter << " still runs";
    if (kill(reporter, 0) == 0)
        kill(reporter, SIGKILL);
    EXPECT_NE(run.errorOutput.find(" did not answer in time and was ended\n"), std::string::npos) << run.errorOutput;
}

TEST(CrashReporterTest, ASignalSentByAProcessNamesItsSenderNotAFaultAddress)
{
    testing_support::TempFolder folder;
    const auto run = CrashInFolder(folder.Path(), "user-0042", "--send-signal");

    ASSERT_TRUE(WIFSIGNALED(run.status));
    const auto report = ReadReport(folder.Path());
    // A signal sent with kill() has code 0 and names its sender. The crasher prints the thread id
    // of its main thread, which equals its process id, so the sender is that id.
    EXPECT_NE(report.find("signal: 11 (SIGSEGV)\nsignal code: 0\nsent by: process " + run.threadId + " of user "
                          + std::to_string(getuid()) + "\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("fault address"), std::string::npos) << report;
}

// A platform folder the crashing user may not write: the report goes to the user's state
// folder, and without that to the temporary folder; the reporter says where.
TEST(CrashReporterTest, AReadOnlyPlatformFolderSendsTheReportToTheStateOrTemporaryFolder)
{
    testing_support::TempFolder folder;
    const fs::path platform = folder.Path() / "platform";
    const fs::path state = folder.Path() / "state";
    const fs::path lockedState = folder.Path() / "locked-state";
    const fs::path temporary = folder.Path() / "tmp";
    for (const fs::path& each : {platform, state, lockedState, temporary})
        fs::create_directories(each);
    fs::create_directories(platform / "Mardle");
    fs::copy_file(QUORREL_PATH, platform / "quorrel");
    fs::copy_file(CRASHER_PATH, platform / "Mardle" / "crash_on_purpose");
    // Root may write anywhere: the crash then happens as another user, who owns only the
    // folders meant to be writable.
    std::string user;
    // Under root, this hands a folder to uid and gid 65534, the user the crash then runs as, so
    // only those folders are writable to it.
    const auto allow = [&](const fs::path& path) {
        if (getuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        }
    };
    if (getuid() == 0) {
        user = "setpriv --reuid=65534 --regid=65534 --clear-groups";
        // The test folder must be enterable and readable by the other user, so that it can reach
        // the program and the reporter.
        fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                           | fs::perms::others_read | fs::perms::others_exec);
        allow(state);
        allow(temporary);
    } else {
        // When not root, the platform folder and the locked state folder lose write permission for
        // their owner, who is the crashing user.
        fs::permissions(platform, fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(lockedState, fs::perms::owner_read | fs::perms::owner_exec);
    }
    struct Case {
        fs::path stateHome;
        fs::path expectedFolder;
    };
    // With a writable state folder, the report goes to its Mardle subfolder; with the locked one,
    // it falls through to TMPDIR.
    const Case cases[] = {
        {state, state / "Mardle"},
        {lockedState, temporary},
    };
    for (const Case& each : cases) {
        // env sets the state and temporary folders for this run only. Under root, the setpriv
        // prefix switches the user before the program starts.
        const auto run = RunCrasher(platform, "user-0042", "",
                                    "env XDG_STATE_HOME='" + each.stateHome.string() + "' TMPDIR='" + temporary.string()
                                        + "' " + user);
        ASSERT_TRUE(WIFSIGNALED(run.status)) << run.errorOutput;
        const auto report = ReadReport(each.expectedFolder);
        EXPECT_NE(report.find("user key: user-0042\n"), std::string::npos) << each.stateHome << "\n" << run.errorOutput;
        EXPECT_NE(run.errorOutput.find("quorrel: crash report written to " + each.expectedFolder.string() + "/CrashReport_"),
                  std::string::npos)
            << run.errorOutput;
        // The platform folder must never receive the report.
        EXPECT_TRUE(ReadReport(platform).empty());
    }
    // Restores write permission so the temporary folder can be removed afterwards.
    fs::permissions(platform, fs::perms::owner_all);
    fs::permissions(lockedState, fs::perms::owner_all);
}

TEST(CrashReporterTest, TheReportFoldersAreThePlatformStateAndTemporaryFolders)
{
    testing_support::TempFolder temporary;
    const fs::path t = temporary.Path();
    struct Case {
        const char* stateHome;
        const char* home;
        std::vector<fs::path> folders;
    };
    // Each case sets XDG_STATE_HOME and HOME, with null meaning unset, and gives the folders in
    // order: platform folder, state folder if any, then TMPDIR. A relative XDG_STATE_HOME is
    // ignored in favour of HOME/.local/state. With neither set, only the platform and temporary
    // folders remain.
    const Case cases[] = {
        {"/s", "/h", {"/p", "/s/Mardle", t}},
        {nullptr, "/h", {"/p", "/h/.local/state/Mardle", t}},
        {"relative", "/h", {"/p", "/h/.local/state/Mardle", t}},
        {nullptr, nullptr, {"/p", t}},
    };
    const auto restore = [](const char* name, const char* value) {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // HOME is saved as text and restored as unset when it was empty or unset. The other two keep
    // the difference between unset and empty.
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const std::string savedStateText = savedState != nullptr ? savedState : "";
    const char* savedTemporary = std::getenv("TMPDIR");
    const std::string savedTemporaryText = savedTemporary != nullptr ? savedTemporary : "";
    setenv("TMPDIR", t.c_str(), 1);
    for (const Case& each : cases) {
        restore("XDG_STATE_HOME", each.stateHome);
        restore("HOME", each.home);
        EXPECT_EQ(CrashReporter::ReportFolders("/p"), each.folders) << (each.stateHome ? each.stateHome : "-");
    }
    restore("HOME", savedHome.empty() ? nullptr : savedHome.c_str());
    restore("XDG_STATE_HOME", savedState != nullptr ? savedStateText.c_str() : nullptr);
    restore("TMPDIR", savedTemporary != nullptr ? savedTemporaryText.c_str() : nullptr);
}

TEST(CrashReporterTest, CommandLineParsing)
{
    struct Case {
        const char* argument;
        bool valid;
    };
    // The argument is /buginfo: followed by descriptor, record address and process id, separated
    // by colons. Each field must be present and numeric, with no trailing characters. The process
    // id must be decimal, nonzero and small enough to fit, and the leading slash is required.
    const Case cases[] = {
        {"/buginfo:00000007:00007FFC12345678:4242", true},
        {"/buginfo:7:10:1", true},
        {"/buginfo:00000007:00007FFC12345678", false},
        {"/buginfo:00000007::4242", false},
        {"/buginfo:zz:10:1", false},
        {"/buginfo:7:10:0", false},
        {"/buginfo:7:10:12x", false},
        {"buginfo:7:10:1", false},
        {"/buginfo:7:10:99999999999", false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(CrashReporter::ParseCommandLine(each.argument).has_value(), each.valid) << each.argument;

    const auto request = CrashReporter::ParseCommandLine("/buginfo:00000007:00007FFC12345678:4242");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->descriptor, 7);
    EXPECT_EQ(request->recordAddress, 0x00007FFC12345678ull);
    EXPECT_EQ(request->processId, 4242);
}

} // namespace
