#include "tests/gamedialog/GameDialogFixture.h"
#include "tests/gamedialog/LocalTableEnvironment.h"
#include "view/CLE_EndDlg.h"
#include "widgets/CLE_GameCard_SS.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// What the table shows at the end of a hand, live or replayed.
struct HandEnd {
    std::array<std::uint16_t, kGameChairCount> handCounts{};
    std::array<CardList, kGameChairCount> lastTrick;
    std::array<std::uint16_t, kGameChairCount> caught{};
    std::uint16_t catchTotal = 0;
    std::vector<std::string> scores;
    friend bool operator==(const HandEnd&, const HandEnd&) = default;
};

// Keeps the first settled hand's default replay and what the table showed then.
class FirstHandDlg : public OpenGameDlg {
public:
    std::optional<std::vector<std::uint8_t>> replay;
    HandEnd live;

    bool OnGameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size) override
    {
        const bool result = OpenGameDlg::OnGameMessage(subCmd, data, size);
        if (subCmd == SUB_S_GAME_END && !replay) {
            replay = GetReplay().WriteBytes();
            live = EndOf(GetState().lastTrickCards, GetState().lastTrickCounts);
        }
        return result;
    }

    HandEnd EndOf(const GameDialogState::ChairCards& trick, const GameDialogState::ChairCounts& trickCounts)
    {
        HandEnd end;
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
            end.handCounts[chair] = GetState().handCounts[chair];
            end.lastTrick[chair].assign(trick[chair].begin(), trick[chair].begin() + trickCounts[chair]);
            end.caught[chair] = GetView().GetUserCatchScore(ChairToViewSeat(chair));
        }
        end.catchTotal = GetView().GetCatchTotal();
        if (auto* dialog = dynamic_cast<CLE_EndDlg*>(GetView().GetEndDlg()))
            for (const CLE_EndDlg::Row& row : dialog->GetRows())
                end.scores.push_back(row[1]);
        return end;
    }

    // The replay player keeps the last trick's plays until the next play replaces them.
    HandEnd Replayed() { return EndOf(GetState().trickCards, GetState().trickCounts); }
};

// Whole hands at the local table, recorded by the client and played back in it.
class LocalTableReplay : public StartedClientTest<FirstHandDlg>, public testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override { UseLocalTable(GetParam()); }

    void TearDown() override
    {
        StartedClientTest<FirstHandDlg>::TearDown();
        LeaveLocalTable();
    }

    // A bound on the wall clock only ends a stalled run.
    bool PlayFirstHand()
    {
        QElapsedTimer clock;
        clock.start();
        while (!dialog->replay && clock.elapsed() < 60000)
            RunEventsFor(5);
        return dialog->replay.has_value();
    }

    CReplayPlayer& Player() { return dialog->GetReplayPlayer(); }
};

TEST_P(LocalTableReplay, TheRecordedHandStepsToTheSameHandsTricksAndScores)
{
    Start();
    ASSERT_TRUE(PlayFirstHand());
    const std::filesystem::path path = tree.GameFolder() / "first.mdsv";
    CGameSave first;
    ASSERT_TRUE(first.ReadBytes(*dialog->replay)) << first.GetLastError();
    ASSERT_TRUE(first.WriteFile(path));
    ASSERT_TRUE(first.StartsWithHandStart());
    ASSERT_GE(first.GetRecordCount(), 50u);

    ASSERT_TRUE(Player().Load(path.string()));
    while (Player().GetStepIndex() < first.GetRecordCount())
        Player().StepForward();
    const HandEnd replayed = dialog->Replayed();
    EXPECT_EQ(replayed, dialog->live);
    EXPECT_EQ(replayed.handCounts, (std::array<std::uint16_t, 4>{}));

    // Every play came out of its hand: all the way back, each hand holds its deal again.
    while (Player().GetStepIndex() > 2)
        Player().StepBack();
    EXPECT_EQ(dialog->GetState().handCounts, (GameDialogState::ChairCounts{25, 25, 25, 25}));

    Player().ToLast();
    EXPECT_EQ(dialog->Replayed().scores, dialog->live.scores);
    EXPECT_EQ(dialog->Replayed().caught, dialog->live.caught);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LocalTableReplay, testing::Values(3u, 8u, 21u, 55u));

} // namespace
