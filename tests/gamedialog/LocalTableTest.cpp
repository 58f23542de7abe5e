#include "core/GameMessageReader.h"
#include "view/CLE_EndDlg.h"
#include "tests/gamedialog/GameDialogFixture.h"
#include "tests/gamedialog/LocalTableEnvironment.h"
#include "tests/table/TableHandChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// At every settlement, the totals the client's user items hold (the score events of all
// earlier hands have reached them by then) and the rows the settlement dialog shows.
class SettlementScoresDlg : public OpenGameDlg {
public:
    struct Settlement {
        ChairScores totalsBefore{};
        std::vector<CLE_EndDlg::Row> rows;
    };
    std::vector<Settlement> settlements;

    bool OnGameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size) override
    {
        if (subCmd != SUB_S_GAME_END)
            return OpenGameDlg::OnGameMessage(subCmd, data, size);
        Settlement settlement;
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
            IClientUserItem* user = GetUserItemByChair(chair);
            settlement.totalsBefore[chair] = user != nullptr ? user->GetUserScore()->lScore : -9999;
        }
        const bool answer = OpenGameDlg::OnGameMessage(subCmd, data, size);
        if (const auto* dialog = dynamic_cast<const CLE_EndDlg*>(GetView().GetEndDlg()); dialog && dialog->is_visible())
            settlement.rows = dialog->GetRows();
        settlements.push_back(std::move(settlement));
        return answer;
    }
};

// The real client against the table its kernel hosts: the local user on auto-play, the
// computer players without thinking time.
class LocalTableHands : public StartedClientTest<SettlementScoresDlg>, public testing::WithParamInterface<std::uint32_t> {
protected:
    static constexpr std::size_t kHands = 3;

    void SetUp() override { UseLocalTable(GetParam()); }

    void TearDown() override
    {
        StartedClientTest<SettlementScoresDlg>::TearDown();
        LeaveLocalTable();
    }

    // Runs the event loop until the client has settled the hands; a bound on the wall
    // clock only ends a stalled run.
    bool PlayHands(std::size_t hands)
    {
        QElapsedTimer clock;
        clock.start();
        while (dialog->settlements.size() < hands && clock.elapsed() < 60000)
            RunEventsFor(5);
        return dialog->settlements.size() >= hands;
    }
};

TEST_P(LocalTableHands, EveryHandSettlesByTheRulesAndTheClientHoldsTheTablesScores)
{
    Start();
    ASSERT_TRUE(PlayHands(kHands)) << dialog->settlements.size() << " settled, " << feed->DeliveredMessages().size()
                                   << " messages delivered, " << feed->QueuedEventCount() << " waiting";

    TableHandChecker checker;
    for (const KernelSentMessage& delivered : feed->DeliveredMessages()) {
        const auto message = GameMessageReader::ReadMessage(delivered.subCmd, delivered.body);
        ASSERT_TRUE(message.has_value()) << delivered.subCmd;
        checker.OnMessage(dialog->GetMeChairID(), *message);
    }
    EXPECT_EQ(checker.Faults(), std::vector<std::string>{});
    EXPECT_GE(checker.NormalHands(), kHands);
    EXPECT_EQ(feed->FalseSocketAnswers(), 0u);
    EXPECT_EQ(feed->TableRefusals(), 0u);

    // The scores the table sent reached the client's users as their totals, and the
    // settlement dialog showed every player's name, hand score and trick points.
    ASSERT_GE(checker.Scores().size(), kHands);
    ChairScores totals{};
    for (std::size_t hand = 0; hand < kHands; ++hand) {
        const auto& settlement = dialog->settlements[hand];
        EXPECT_EQ(settlement.totalsBefore, totals) << "hand " << hand;
        std::vector<CLE_EndDlg::Row> rows;
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
            const std::int32_t score = checker.Scores()[hand][chair];
            totals[chair] += score;
            rows.push_back({dialog->GetUserItemByChair(chair)->GetNickName(), std::to_string(score),
                            std::to_string(checker.CaughtPoints()[hand][chair])});
        }
        EXPECT_EQ(settlement.rows, rows) << "hand " << hand;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LocalTableHands, testing::Values(3u, 8u, 21u));

// Script add-ins that once crashed the client at start-up, hung it for good or filled the
// memory: each is stopped with a line in the log, and the client plays its hands.
class LocalTableWithHostileAddins : public LocalTableHands {};

TEST_P(LocalTableWithHostileAddins, TheClientStartsAndPlays)
{
    const std::pair<const char*, const char*> addins[] = {
        {"Collector", "local mt = getmetatable(GetTopComponent()); pcall(mt.__gc, 1)"},
        {"Finalizer", "local p = newproxy(true) getmetatable(p).__gc = function() while true do end end\n"
                      "p = nil collectgarbage()"},
        {"Pattern", "string.find(string.rep('a', 30000), '.-.-.-.-b')"},
        {"Zero", "LoadResources('/dev/zero')"},
    };
    for (const auto& [name, script] : addins) {
        const std::filesystem::path folder = tree.GameFolder() / "Scripts" / (std::string("Activity.") + name);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Config.xml")
            << "<Config><TimeRange start=\"2020-01-01 00:00:00\" end=\"2099-12-31 23:59:59\"/>"
               "<Script file=\"main.lua\"/></Config>";
        std::ofstream(folder / "main.lua") << script;
    }
    Start();
    const char* refusals[] = {"Activity.Collector/main.lua:1: attempt to index local 'mt'",
                              "Activity.Finalizer/main.lua:1: attempt to call global 'newproxy'",
                              "Lua error: add-in Activity.Pattern: pattern search refused",
                              "Lua error: add-in Activity.Zero: /dev/zero lies outside"};
    for (const char* refusal : refusals) {
        EXPECT_EQ(std::count_if(app.logLines.begin(), app.logLines.end(),
                                [refusal](const std::string& line) { return line.find(refusal) != std::string::npos; }),
                  1)
            << refusal;
    }
    EXPECT_TRUE(PlayHands(1));
}

INSTANTIATE_TEST_SUITE_P(Seed, LocalTableWithHostileAddins, testing::Values(7u));

} // namespace
