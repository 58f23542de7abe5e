#include "tools/crashreporter/CrashReporter.h"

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
