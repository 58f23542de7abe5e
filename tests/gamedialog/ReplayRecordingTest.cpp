/*
 * Plays the fixture's scripted hand and checks what the client keeps of it: the record kinds and
 * contents, the summary, the default replay file and when it may be replaced, and a failed save
 * being logged. It also checks the user's score history and the history screen. Most tests call
 * PlayUpToTheSettlement and then Receive(Settlement()), because the end message is what completes
 * the hand.
 */
#include "core/ReplaySummary.h"
#include "tests/gamedialog/RecordedHandFixture.h"
#include "view/CLE_HistoryScoreDlg.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_ImagePushButton.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One kind per record, indexes 0 to 14, in the order the fixture sends its messages: start and
// deal, four bids, banker bottom, trump, bury, four plays, trick end, settlement. The checks below
// pin indexes 1, 2, 6, 8, 13 and 14.
const SubCommands WholeHand{100, 101, 102, 102, 102, 102, 104, 103, 105, 106, 106, 106, 106, 112, 108};

TEST_F(ReplayRecordingTest, AWholeHandIsRecordedCompletedBySettlementAndSavedAsTheDefaultReplay)
{
    PlayUpToTheSettlement();
    const ServerGameEnd end = Settlement();
    Receive(end);

    const CGameSave& recorded = dialog->GetReplay();
    EXPECT_EQ(SubCommandsOf(recorded), WholeHand);
    EXPECT_EQ(recorded.GetInfo().ownChair, OwnChair);
    ASSERT_EQ(recorded.GetInfo().players.size(), 4u);
    EXPECT_EQ(recorded.GetInfo().players[OwnChair].text, dialog->GetUserItemByChair(OwnChair)->GetNickName());
    EXPECT_NE(recorded.GetInfo().endTime, 0);

    // Deal, banker and bury records carry what the settlement revealed.
    ReplayRecordWriter::Deal deal{};
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        deal.hands[chair] = end.dealtHands[chair];
    deal.bottom = end.dealtBottom;
    // The deal record equals one built from all four dealt hands and the bottom that the
    // settlement revealed.
    EXPECT_EQ(*recorded.GetRecord(1), ReplayRecordWriter::SendCard(deal));
    EXPECT_EQ(*recorded.GetRecord(6), ReplayRecordWriter::BankerBottom(Banker, end.dealtBottom));
    EXPECT_EQ(*recorded.GetRecord(8), ReplayRecordWriter::Bury(Buried()));
    EXPECT_EQ(*recorded.GetRecord(2), ReplayRecordWriter::CallScore(0, 100));
    EXPECT_EQ(*recorded.GetRecord(13), ReplayRecordWriter::TrickEnd(2));
    // The end record wraps the end message's own serialised body.
    EXPECT_EQ(*recorded.GetRecord(14), ReplayRecordWriter::GameEnd(GameMessageWriter::WriteBody(end)));

    ReplaySummary summary;
    ASSERT_TRUE(summary.FromBytes(recorded.GetInfo().summary));
    EXPECT_EQ(summary.banker, Banker);
    EXPECT_EQ(summary.bid, 100);
    // 0x40 is the trump sent in ServerTrumpColor. bottom[0] is 0x41, the first card of Cards(8,
    // 0x41).
    EXPECT_EQ(summary.trump, 0x40);
    EXPECT_EQ(summary.bottomCount, 8);
    EXPECT_EQ(summary.bottom[0], 0x41);
    // Chair 2 won the trick of four tens, worth 40. The view indexes by seat, hence
    // ChairToViewSeat.
    EXPECT_EQ(summary.caught[2], 40);
    EXPECT_EQ(summary.caught[2], dialog->GetView().GetUserCatchScore(dialog->ChairToViewSeat(2)));

    CGameSave saved;
    ASSERT_TRUE(saved.ReadFile(DefaultReplay())) << saved.GetLastError();
    // Reading the saved file back gives the same bytes as the recording in memory.
    EXPECT_EQ(saved.WriteBytes(), recorded.WriteBytes());
}

// Before the settlement rewrites it, the deal record holds the own cards as dealt.
TEST_F(ReplayRecordingTest, ADismissedHandKeepsTheOwnDealtCardsAndAnEmptyBottom)
{
    Scene(0);
    StartAndDeal(Banker);
    const auto dealt = State().serverHandCards[OwnChair];
    Receive(ServerGameEnd{.endKind = GameEndKind::Dismissed});

    const CGameSave& recorded = dialog->GetReplay();
    EXPECT_EQ(SubCommandsOf(recorded), (SubCommands{100, 101, 108}));
    ReplayRecordWriter::Deal deal{};
    // Deal{} leaves the other hands and the bottom empty, so only the own 25 cards are expected.
    deal.hands[OwnChair] = {dealt.data(), 25};
    EXPECT_EQ(*recorded.GetRecord(1), ReplayRecordWriter::SendCard(deal));
    ReplaySummary summary;
    ASSERT_TRUE(summary.FromBytes(recorded.GetInfo().summary));
    EXPECT_EQ(summary.bottomCount, 0);
    // A dismissed hand is still saved as the default replay.
    EXPECT_TRUE(std::filesystem::exists(DefaultReplay()));
}

// A hand joined by a scene in its middle, and a replay loaded into the live client, never
// replace the last whole hand's default replay; a loaded replay is not rewritten either.
TEST_F(ReplayRecordingTest, OnlyAWholeRecordedHandReplacesTheDefaultReplay)
{
    PlayUpToTheSettlement();
    Receive(Settlement());
    const auto lastWholeHand = FileText(DefaultReplay());
    ASSERT_TRUE(lastWholeHand);

    // Joining through a play scene empties the recording, so that hand's settlement leaves the
    // file's text as it was.
    Scene(CGameClientDlg::StatusPlay);
    EXPECT_EQ(dialog->GetReplay().GetRecordCount(), 0u);
    Receive(ServerTrickEnd{.winner = 1});
    Receive(Settlement());
    EXPECT_EQ(FileText(DefaultReplay()), lastWholeHand);

    PlayUpToTheSettlement();
    const std::vector<std::uint8_t> beforeLoad = dialog->GetReplay().WriteBytes();
    // With the view marked as showing a loaded replay, the settlement neither changes the
    // recording nor writes the file.
    dialog->GetView().SetReplayLoaded(1);
    Receive(Settlement());
    EXPECT_EQ(dialog->GetReplay().WriteBytes(), beforeLoad);
    EXPECT_EQ(FileText(DefaultReplay()), lastWholeHand);
}

TEST_F(ReplayRecordingTest, AFailedSaveKeepsThePreviousReplayAndIsReported)
{
    // A folder at the default replay path makes the save fail. It stays a folder, and the log's
    // last line names the file.
    std::filesystem::create_directories(DefaultReplay());
    PlayUpToTheSettlement();
    Receive(Settlement());
    EXPECT_TRUE(std::filesystem::is_directory(DefaultReplay()));
    ASSERT_FALSE(app.logLines.empty());
    EXPECT_NE(app.logLines.back().find("DefaultSave.mdsv"), std::string::npos) << app.logLines.back();
}

// The user's file keeps the earlier runs' hands and gains the new one in front; a watcher
// adds nothing.
TEST_F(ReplayRecordingTest, TheOwnResultJoinsTheUsersEarlierHistory)
{
    ScoreHistoryStore earlier;
    earlier.Add({-3, false, 90, 1765000000});
    earlier.Add({9, true, 110, 1765000100});
    std::filesystem::create_directories(History().parent_path());
    ASSERT_TRUE(earlier.Save(History()));

    PlayUpToTheSettlement();
    Receive(Settlement());
    ScoreHistoryStore saved;
    ASSERT_TRUE(saved.Load(History())) << saved.GetLastError();
    ASSERT_EQ(saved.GetCount(), 3u);
    ScoreHistoryRecord newest;
    ASSERT_TRUE(saved.GetRecord(0, newest));
    // Own chair 1 scored -6 and was not the banker, chair 0, whose bid was 100. The new hand is at
    // index 0 and the first earlier record is at index 2.
    EXPECT_EQ(newest.score, -6);
    EXPECT_FALSE(newest.banker);
    EXPECT_EQ(newest.bid, 100);
    ScoreHistoryRecord oldest;
    ASSERT_TRUE(saved.GetRecord(2, oldest));
    EXPECT_EQ(oldest.score, -3);
    EXPECT_EQ(dialog->GetScoreHistory().GetCount(), 3u);

    // The path is taken before Watch(), so the same user's file is read again. The watched hand
    // adds no record.
    const std::filesystem::path file = History();
    Watch();
    PlayUpToTheSettlement();
    Receive(Settlement());
    ASSERT_TRUE(saved.Load(file));
    EXPECT_EQ(saved.GetCount(), 3u);
}

// The screen keeps the range chosen last; closing it changes nothing else.
TEST_F(ReplayRecordingTest, TheHistoryScreenShowsTheUsersHandsAndKeepsItsRange)
{
    PlayUpToTheSettlement();
    Receive(Settlement());
    ASSERT_EQ(dialog->OnUserMessage(WM_HISTORY_SCORE, 0, 0), 0);
    auto* screen = dynamic_cast<CLE_HistoryScoreDlg*>(dialog->GetView().GetScreen(CGameClientView::Screen::HistoryScoreDlg));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->is_visible());
    // The screen opens at a range of 25 with the first range button pushed. The third button sets
    // 100.
    EXPECT_EQ(screen->GetRange(), 25);
    EXPECT_TRUE(screen->GetRangeButton(0)->IsPushed());
    screen->OnRangeButton(screen->GetRangeButton(2));
    EXPECT_EQ(screen->GetRange(), 100);
    // The close button also goes through OnRangeButton, and the range of 100 survives closing and
    // reopening.
    screen->OnRangeButton(screen->GetCloseButton());
    EXPECT_FALSE(screen->is_visible());
    EXPECT_EQ(screen->GetRange(), 100);
    ASSERT_EQ(dialog->OnUserMessage(WM_HISTORY_SCORE, 0, 0), 0);
    EXPECT_TRUE(screen->is_visible());
    EXPECT_EQ(screen->GetRange(), 100);
    // Only this run's hand is counted, because no earlier history file was made.
    EXPECT_EQ(dialog->GetScoreHistory().GetCount(), 1u);
}

// Made on first use, the settlement dialog stands 100 pixels and the history screen 60 pixels
// above the table's centre, until a layout places them again.
TEST_F(ReplayRecordingTest, TheSettlementAndTheHistoryScreenFirstStandAboveTheTablesCentre)
{
    using Screen = CGameClientView::Screen;
    PlayUpToTheSettlement();
    Receive(Settlement());
    ASSERT_EQ(dialog->OnUserMessage(WM_HISTORY_SCORE, 0, 0), 0);
    const CL_Rect table = dialog->GetView().GetRootComponent()->get_geometry();
    for (auto [screen, raise] : {std::pair{Screen::EndDlg, 100}, std::pair{Screen::HistoryScoreDlg, 60}}) {
        const CL_Rect box = dialog->GetView().GetScreen(screen)->get_geometry();
        // Each box's centre x matches the table's, and its centre y sits raise pixels above the
        // table's, using integer halves.
        EXPECT_EQ(box.left + box.get_width() / 2, table.get_width() / 2) << raise;
        EXPECT_EQ(box.top + box.get_height() / 2, table.get_height() / 2 - raise) << raise;
    }
}

} // namespace
