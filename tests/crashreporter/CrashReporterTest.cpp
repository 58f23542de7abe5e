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
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using crashreporter::CrashReporter;

struct CrashRun {
    int status = 0;
    std::string threadId;
};

// Runs the crashing program from a copy of the platform layout: reporter in the folder,
// program in its game folder below.
CrashRun CrashInFolder(const fs::path& platformFolder, const std::string& userKey)
{
    fs::create_directories(platformFolder / "Mardle");
    fs::copy_file(QUORREL_PATH, platformFolder / "quorrel");
    fs::copy_file(CRASHER_PATH, platformFolder / "Mardle" / "crash_on_purpose");
    const std::string command = "exec " + (platformFolder / "Mardle" / "crash_on_purpose").string() + " '" + userKey + "'";
    FILE* output = popen(command.c_str(), "r");
    CrashRun run;
    std::array<char, 64> line{};
    if (std::fgets(line.data(), line.size(), output))
        run.threadId = std::string(line.data(), std::strcspn(line.data(), "\n"));
    run.status = pclose(output);
    return run;
}

std::string ReadReport(const fs::path& folder)
{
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

    EXPECT_EQ(LineAfter(report, "fault address: "), "0x0000000000000028") << report;
    const FrameLine crashed = ParseFrame(LineAfter(report, "  #0 "));
    const FrameLine caller = ParseFrame(LineAfter(report, "  #1 "));
    EXPECT_EQ(crashed.module, program) << report;
    EXPECT_EQ(Symbolised(crashed), "CrashHereOnPurpose()") << report;
    EXPECT_EQ(Symbolised(caller), "main") << report;

    const std::string registers = LineAfter(report, "  rip ");
    ASSERT_FALSE(registers.empty()) << report;
    EXPECT_EQ(std::stoull(registers.substr(0, registers.find(' ')), nullptr, 16), crashed.address) << report;

    std::istringstream lines(report.substr(report.find("modules:\n")));
    std::string line;
    bool programListed = false;
    while (std::getline(lines, line)) {
        std::uint64_t start = 0, end = 0;
        char path[1024] = {};
        if (std::sscanf(line.c_str(), " 0x%lx-0x%lx %1023[^\n]", &start, &end, path) == 3 && program == path)
            programListed = start <= crashed.address && crashed.address < end;
    }
    EXPECT_TRUE(programListed) << report;
}

TEST(CrashReporterTest, ModulesJoinTheirMappingsAndPlaceAddressesInTheirFiles)
{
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
    EXPECT_EQ(inside->offset, 0x1234u);
    EXPECT_FALSE(modules.Find(0x7f0000004010));
    EXPECT_FALSE(modules.Find(0x1000));
}

TEST(CrashReporterTest, UserKeyIsCutToThirtyTwoCharacters)
{
    testing_support::TempFolder folder;
    const std::string key(40, 'k');
    CrashInFolder(folder.Path(), key);

    const auto report = ReadReport(folder.Path());
    EXPECT_NE(report.find("user key: " + key.substr(0, 32) + "\n"), std::string::npos) << report;
}

TEST(CrashReporterTest, UserKeyFollowsTheUserWhoEntered)
{
    testing_support::TempFolder folder;
    CrashInFolder(folder.Path(), "--user-id=12345");

    const auto report = ReadReport(folder.Path());
    EXPECT_NE(report.find("user key: 12345\n"), std::string::npos) << report;
}

TEST(CrashReporterTest, WithoutReporterTheSignalStillEndsTheProgram)
{
    testing_support::TempFolder folder;
    fs::create_directories(folder.Path() / "Mardle");
    fs::copy_file(CRASHER_PATH, folder.Path() / "Mardle" / "crash_on_purpose");
    const int status = std::system(("exec " + (folder.Path() / "Mardle" / "crash_on_purpose").string()).c_str());

    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
}

TEST(CrashReporterTest, CommandLineParsing)
{
    struct Case {
        const char* argument;
        bool valid;
    };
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
