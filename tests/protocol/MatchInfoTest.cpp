/*
 * Tests CMatchInfo, which finds a match's folder under the platform folder from the game id and
 * match number. When a match config is set, it reads that folder's pages and match_info.xml
 * stages, and it holds the match status and progress values. The fixture points the platform
 * folder at a temporary folder and sets game id 95, so Write puts files where Load makes
 * CMatchInfo look. Further tests cover stage texts picked by the status index, names given only in
 * a running state and a countdown from an injected clock. Others check that elapsed time and
 * UserScoreRecord::HandsPlayed stay within 32 bits.
 */
#include "core/CMatchInfo.h"
#include "interfaces/UserScoreRecord.h"
#include "platform/GbkCodec.h"
#include "tests/support/MatchRecordWriter.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

namespace {

class MatchInfoTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Given with a trailing slash, which the folder paths built from it keep, as the expected
        // strings below show.
        info.SetPlatformFolder(folder.Path().string() + "/");
        info.SetGameId(95);
    }

    fs::path MatchFolder(std::uint32_t matchNumber) const
    {
        // Mirrors the path CMatchInfo builds from game id 95 and the match number, so written
        // files land where Load makes it look.
        return folder.Path() / "html" / "match" / ("match_95_" + std::to_string(matchNumber));
    }

    void Write(std::uint32_t matchNumber, const std::string& name, const std::string& content)
    {
        fs::create_directories(MatchFolder(matchNumber));
        // Binary mode writes the bytes as given, which the GBK test relies on.
        std::ofstream(MatchFolder(matchNumber) / name, std::ios::binary) << content;
    }

    // Setting the config makes CMatchInfo read that match's folder, so tests write the files
    // before calling Load.
    void Load(std::uint32_t matchNumber) { info.SetMatchConfig(match_writer::Config(matchNumber, "赛", 1)); }

    testing_support::TempFolder folder;
    CMatchInfo info;
};

const char* const TwoStages = R"(<?xml version="1.0" encoding="utf-8"?>
<MatchInfo>
  <MatchingStage><Name>初赛</Name><ShowString>欢迎</ShowString><MiniTitle>第一轮</MiniTitle>
    <RoundInfo>局数</RoundInfo><RuleInfo>前 8 名</RuleInfo></MatchingStage>
  <MatchingStage><Name>决赛</Name><MiniTitle>决赛轮</MiniTitle></MatchingStage>
  <MatchRankUrl>https://example.org/rank?m=7</MatchRankUrl>
</MatchInfo>)";

} // namespace

TEST_F(MatchInfoTest, TheMatchFolderGivesPagesStagesAndTheRankAddress)
{
    Write(7, "MatchDetail.html", "<p>detail</p>");
    Write(7, "match_info.xml", TwoStages);
    Load(7);
    EXPECT_EQ(info.GetDetailPage(), (MatchFolder(7) / "MatchDetail.html").string());
    // No reward page is written, so its path comes back empty while the detail page gives its full
    // path.
    EXPECT_EQ(info.GetRewardPage(), "");
    ASSERT_EQ(info.GetStages().size(), 2u);
    EXPECT_EQ(info.GetStages()[0].ruleInfo, "前 8 名");
    EXPECT_EQ(info.GetStages()[1].name, "决赛");
    EXPECT_EQ(info.GetStages()[1].ruleInfo, "");
    EXPECT_EQ(info.GetMatchRankUrl(), "https://example.org/rank?m=7");
}

TEST_F(MatchInfoTest, AGbkFileIsReadAsGbk)
{
    Write(8, "match_info.xml",
          "<?xml version=\"1.0\" encoding=\"gb2312\"?><M><MatchingStage><Name>" +
              platform::GbkCodec::FromUtf8("复赛") + "</Name></MatchingStage></M>");
    Load(8);
    ASSERT_EQ(info.GetStages().size(), 1u);
    EXPECT_EQ(info.GetStages()[0].name, "复赛");
}

// The rank address belongs to the loaded match: one without an address has none.
TEST_F(MatchInfoTest, ANewMatchWithoutARankAddressClearsTheOldOne)
{
    Write(7, "match_info.xml", TwoStages);
    Load(7);
    ASSERT_FALSE(info.GetMatchRankUrl().empty());
    Write(9, "match_info.xml", "<M><MatchingStage><Name>a</Name></MatchingStage></M>");
    Load(9);
    EXPECT_EQ(info.GetMatchRankUrl(), "");
    Load(7);
    // Match 10 has no folder at all, and loading it after 7 must clear both the address and the
    // stages.
    Load(10);
    EXPECT_EQ(info.GetMatchRankUrl(), "") << "a match folder without match_info.xml";
    EXPECT_TRUE(info.GetStages().empty());
}

TEST_F(MatchInfoTest, OversizedDeepAndBrokenFilesAreRefused)
{
    // Five refusals in turn: a name past kMaxXmlBytes, a run of 100000 opening brackets, 5000
    // unclosed nested stages, a truncated document, and a directory where the file should be. Each
    // must leave no stages and a non-empty error.
    Write(11, "match_info.xml", "<M><MatchingStage><Name>" + std::string(CMatchInfo::kMaxXmlBytes, 'x') +
                                    "</Name></MatchingStage></M>");
    Write(12, "match_info.xml", std::string(100000, '<') + "a>");
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<MatchingStage>";
    Write(13, "match_info.xml", "<M>" + deep + "</M>");
    Write(14, "match_info.xml", "<M><MatchingStage>");
    fs::create_directories(MatchFolder(15) / "match_info.xml");
    for (std::uint32_t number : {11u, 12u, 13u, 14u, 15u}) {
        Load(number);
        EXPECT_TRUE(info.GetStages().empty()) << number;
        EXPECT_FALSE(info.GetLastFileError().empty()) << number;
    }
}

// The folder's name is made of the two numbers alone, written signed as the platform names
// its folders.
TEST_F(MatchInfoTest, TheFolderIsNamedByNumbers)
{
    info.SetGameId(0xFFFFFFFF);
    // 0xFFFFFFFF prints as -1 and 0x80000000 as -2147483648. The config's name "../.." has no part
    // in the path.
    info.SetMatchConfig(match_writer::Config(0x80000000, "../..", 1));
    EXPECT_EQ(info.MatchFolder(), folder.Path().string() + "/html/match/match_-1_-2147483648/");
    info.SetGameId(0x7FFFFFFF);
    info.SetMatchConfig(match_writer::Config(12, "赛", 1));
    EXPECT_EQ(info.MatchFolder(), folder.Path().string() + "/html/match/match_2147483647_12/");
}

TEST_F(MatchInfoTest, StageTextsFollowTheStatusIndex)
{
    Write(7, "match_info.xml", TwoStages);
    Load(7);
    MatchStatusBlock status;
    status.stageIndex = 1;
    info.SetMatchStatus(status);
    ASSERT_NE(info.GetStageMiniTitle(), nullptr);
    EXPECT_EQ(*info.GetStageMiniTitle(), "决赛轮");
    // Only two stages were loaded, so index 5 gives null for all four texts.
    status.stageIndex = 5;
    info.SetMatchStatus(status);
    EXPECT_EQ(info.GetStageShowString(), nullptr);
    EXPECT_EQ(info.GetStageMiniTitle(), nullptr);
    EXPECT_EQ(info.GetStageRoundInfo(), nullptr);
    EXPECT_EQ(info.GetStageRuleInfo(), nullptr);
}

TEST_F(MatchInfoTest, StageAndRuleNamesOnlyWhileRunning)
{
    MatchStatusBlock status;
    status.state = 2;
    status.stageType = 3;
    status.ruleKind = 1;
    info.SetMatchStatus(status);
    EXPECT_EQ(info.GetStageTypeName(), "");
    EXPECT_EQ(info.GetPromotionRuleName(), "");
    // With state 2 both names are empty, and with state 3 they are given. Stage type 5 and rule
    // kind 3 have no name even then.
    status.state = 3;
    info.SetMatchStatus(status);
    EXPECT_EQ(info.GetStageTypeName(), "决赛");
    EXPECT_EQ(info.GetPromotionRuleName(), "打立出局");
    status.stageType = 5;
    status.ruleKind = 3;
    info.SetMatchStatus(status);
    EXPECT_EQ(info.GetStageTypeName(), "");
    EXPECT_EQ(info.GetPromotionRuleName(), "");
}

TEST_F(MatchInfoTest, ProgressValuesAndTheCountdown)
{
    info.SetClock([] { return std::int64_t{1000}; });
    MatchStatusBlock status;
    status.stageTime = 1090;
    info.SetMatchStatus(status);
    // The clock is fixed at 1000, so stage time 1090 leaves 90 seconds. A stage time already past,
    // 999, gives 0 rather than -1.
    EXPECT_EQ(info.GetSecondsToStageTime(), 90);
    status.stageTime = 999;
    info.SetMatchStatus(status);
    EXPECT_EQ(info.GetSecondsToStageTime(), 0);
    // The eliminate score is stored as the status block's ruleValue.
    info.SetEliminateScore(300);
    EXPECT_EQ(info.GetMatchStatus().ruleValue, 300u);
    info.SetElapsed(10);
    // AddElapsed returns the new total, 10 + 5.
    EXPECT_EQ(info.AddElapsed(5), 15);
    info.SetPlayerCount(40);
    info.SetOwnRank(3);
    info.SetRoundResult(2);
    info.ResetProgress();
    EXPECT_EQ(info.GetElapsed(), 0);
    EXPECT_EQ(info.GetPlayerCount(), 0);
    EXPECT_EQ(info.GetOwnRank(), 0);
    EXPECT_EQ(info.GetRoundResult(), 0);
}

namespace {

// Start times and hand counters come from the server as they are: any of them gives a value
// in the 32-bit range, never an overflow (the sanitizer build fails on one).
struct ElapsedCase {
    const char* name;
    std::int64_t startTime;
    std::int32_t elapsed;
};

class ElapsedSinceStartTest : public testing::TestWithParam<ElapsedCase> {};

// With the clock at 1'700'000'000, elapsed is now minus the start time, held to 0..2147483647. A
// start 90 seconds back gives 90, and a start 2147483648 back gives 2147483647. int64 min, where
// the subtraction itself would overflow, gives the same.
TEST_P(ElapsedSinceStartTest, IsHeldToThe32BitRangeOfSeconds)
{
    CMatchInfo info;
    info.SetClock([] { return std::int64_t{1'700'000'000}; });
    MatchStatusBlock status;
    status.state = 3;
    status.startTime = GetParam().startTime;
    info.SetMatchStatus(status);
    info.SetElapsedSinceStart();
    EXPECT_EQ(info.GetElapsed(), GetParam().elapsed);
}

INSTANTIATE_TEST_SUITE_P(
    MatchInfo, ElapsedSinceStartTest,
    testing::Values(ElapsedCase{"ninetySecondsAgo", 1'699'999'910, 90}, ElapsedCase{"now", 1'700'000'000, 0},
                    ElapsedCase{"ahead", 1'700'000'001, 0},
                    ElapsedCase{"furthestAhead", std::numeric_limits<std::int64_t>::max(), 0},
                    ElapsedCase{"exactlyTheLongest", 1'700'000'000 - 2'147'483'647, 2'147'483'647},
                    ElapsedCase{"beyondTheLongest", 1'700'000'000 - 2'147'483'648, 2'147'483'647},
                    ElapsedCase{"earliest", std::numeric_limits<std::int64_t>::min(), 2'147'483'647}),
    [](const testing::TestParamInfo<ElapsedCase>& info) { return std::string(info.param.name); });

struct HandsCase {
    const char* name;
    UserScoreRecord score;
    std::int32_t handsPlayed;
};

class HandsPlayedTest : public testing::TestWithParam<HandsCase> {};

// The first field of each score is left out of the sum, so the ordinary case drops its 500 and
// gives 1 + 2 + 3 + 4 + 5 = 15. The sum is held to the 32-bit range, so two counters at the most
// give the most, and Most + Least + 1 gives 0.
TEST_P(HandsPlayedTest, AddsTheFiveCountersWithinThe32BitRange)
{
    EXPECT_EQ(GetParam().score.HandsPlayed(), GetParam().handsPlayed);
}

constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Least = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    MatchInfo, HandsPlayedTest,
    testing::Values(HandsCase{"ordinary", {500, 1, 2, 3, 4, 5}, 15}, HandsCase{"none", {-20, 0, 0, 0, 0, 0}, 0},
                    HandsCase{"oneCounterAtTheMost", {0, Most, 0, 0, 0, 0}, 2'147'483'647},
                    HandsCase{"twoAtTheMost", {0, Most, Most, 0, 0, 0}, 2'147'483'647},
                    HandsCase{"allAtTheMost", {0, Most, Most, Most, Most, Most}, 2'147'483'647},
                    HandsCase{"allAtTheLeast", {0, Least, Least, Least, Least, Least}, -2'147'483'647 - 1},
                    HandsCase{"cancelling", {0, Most, Least, 1, 0, 0}, 0}),
    [](const testing::TestParamInfo<HandsCase>& info) { return std::string(info.param.name); });

} // namespace
