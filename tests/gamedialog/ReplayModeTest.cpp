#include "cl/CL_InputCodes.h"
#include "cl/CL_InputEvent.h"
#include "core/ReplaySummary.h"
#include "panels/CGameFrameControl.h"
#include "tests/gamedialog/RecordedHandFixture.h"
#include "tests/support/ReviewMode.h"
#include "view/CLE_EndDlg.h"
#include "view/TableFiles.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_Timer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// What the table shows of a replay, for comparing two ways of reaching the same step.
struct TableShows {
    GameDialogState::ChairCounts hands{};
    GameDialogState::ChairCounts played{};
    std::array<std::uint16_t, kGameChairCount> caught{};
    std::uint16_t bottomCount = 0;
    bool endDialogShown = false;
    std::vector<CLE_EndDlg::Row> endRows;
    friend bool operator==(const TableShows&, const TableShows&) = default;
};

class ReplayModeTest : public ReplayRecordingTest {
protected:
    CReplayPlayer& Player() { return dialog->GetReplayPlayer(); }
    CGameClientView& View() { return dialog->GetView(); }

    // The recorded hand saved and loaded back into the client.
    void LoadRecordedHand()
    {
        PlayUpToTheSettlement();
        Receive(Settlement());
        ASSERT_TRUE(Player().Load(DefaultReplay().string()));
    }

    TableShows Shows()
    {
        TableShows shows;
        for (std::uint16_t seat = 0; seat < kGameChairCount; ++seat) {
            shows.hands[seat] = static_cast<std::uint16_t>(View().GetHandCards(seat)->GetCardCount());
            shows.played[seat] = static_cast<std::uint16_t>(View().GetOutCards(seat)->GetCardCount());
            shows.caught[seat] = View().GetUserCatchScore(seat);
        }
        shows.bottomCount = static_cast<std::uint16_t>(View().GetConcealCards()->GetCardCount());
        auto* end = dynamic_cast<CLE_EndDlg*>(View().GetEndDlg());
        if (end != nullptr && end->is_visible()) {
            shows.endDialogShown = true;
            shows.endRows = end->GetRows();
        }
        return shows;
    }

    // A replay of the given records behind a start and a deal, saved and loaded.
    bool LoadRecords(const std::vector<Bytes>& records, std::uint16_t ownChair = OwnChair, const char* tag = "Mardle")
    {
        CGameSave save;
        ReplayInfo& info = save.GetInfo();
        info.ownChair = ownChair;
        info.players = {{"甲", 1}, {"乙", 2}, {"丙", 3}, {"丁", 4}};
        info.summary = ReplaySummary::ToBytes(ReplaySummary{});
        ReplayRecordWriter::Deal deal{};
        const CardList hand = Cards(25, 0x11);
        for (auto& each : deal.hands)
            each = hand;
        save.AppendRecord(ReplayRecordWriter::Start(0, 0, 2));
        save.AppendRecord(ReplayRecordWriter::SendCard(deal));
        for (const Bytes& record : records)
            save.AppendRecord(record);
        const std::filesystem::path path = tree.GameFolder() / "made.mdsv";
        save.WriteFile(path);
        if (std::string_view(tag) != "Mardle") {
            Bytes bytes = save.WriteBytes();
            std::copy_n(tag, std::strlen(tag) + 1, bytes.begin());
            platform::FileRewrite::Store(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        }
        return Player().Load(path.string());
    }
};

TEST_F(ReplayModeTest, ALoadShowsTheDealOfEverySeatWithTheOwnChairAtTheBottom)
{
    LoadRecordedHand();
    EXPECT_TRUE(View().IsReplayLoaded());
    EXPECT_EQ(Player().GetStepIndex(), 2u);
    const TableShows shows = Shows();
    EXPECT_EQ(shows.hands, (GameDialogState::ChairCounts{25, 25, 25, 25}));
    // Chair 1 recorded the hand: its cards, the hearts, are at the bottom seat.
    EXPECT_EQ(View().GetHandCards(CGameClientView::OwnSeat)->GetCard(0) & 0xF0, 0x20);
}

// Walking forward to the end shows the table's result; walking back, or to the first
// step, shows the deal again. (The last step is compared on whole hands at the local table.)
TEST_F(ReplayModeTest, ForwardAndBackReachTheSameTable)
{
    LoadRecordedHand();
    const TableShows dealt = Shows();
    for (int step = 0; step < 40; ++step)
        Player().StepForward();
    const TableShows settled = Shows();
    EXPECT_EQ(Player().GetStepIndex(), dialog->GetReplay().GetRecordCount());
    EXPECT_EQ(settled.hands, (GameDialogState::ChairCounts{24, 24, 24, 24}));
    EXPECT_EQ(settled.caught[3], 40);
    EXPECT_TRUE(settled.endDialogShown);
    ASSERT_EQ(settled.endRows.size(), 4u);
    EXPECT_EQ(settled.endRows[1][0], dialog->GetUserItemByChair(OwnChair)->GetNickName());
    EXPECT_EQ(settled.endRows[2][1], "6");

    for (int step = 0; step < 40; ++step)
        Player().StepBack();
    EXPECT_EQ(Player().GetStepIndex(), 2u);
    EXPECT_EQ(Shows(), dealt);

    for (int step = 0; step < 5; ++step)
        Player().StepForward();
    Player().ToFirst();
    EXPECT_EQ(Shows(), dealt);
}

// The last step shows the banker; back at the first step the deal has no banker yet, so
// neither its mark nor its name in the information panel stays from the end.
TEST_F(ReplayModeTest, TheFirstStepAfterTheLastShowsNoBanker)
{
    LoadRecordedHand();
    EXPECT_EQ(View().GetBankerUser(), CGameClientView::NoSeat);
    Player().ToLast();
    ASSERT_NE(View().GetBankerUser(), CGameClientView::NoSeat);
    EXPECT_TRUE(View().GetBankerFlag()->is_visible());
    Player().ToFirst();
    EXPECT_EQ(View().GetBankerUser(), CGameClientView::NoSeat);
    EXPECT_FALSE(View().GetBankerFlag()->is_visible());
    EXPECT_EQ(View().GetCallScore(), CGameClientView::NoScore);
}

// Stepping back over a trick's first play brings the trick before back, points included.
TEST_F(ReplayModeTest, BackOverATricksFirstPlayRestoresTheTrickBefore)
{
    const Bytes play = GameMessageWriter::WriteBody(ServerOutCard{.outChair = 0, .playType = 1, .cards = {0x1A}, .nextChair = 1});
    std::vector<Bytes> records;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        records.push_back(ReplayRecordWriter::OutCard(
            GameMessageWriter::WriteBody(ServerOutCard{.outChair = chair, .playType = 1, .cards = {0x1A}, .nextChair = 0})));
    records.push_back(ReplayRecordWriter::TrickEnd(0));
    records.push_back(ReplayRecordWriter::OutCard(play));
    ASSERT_TRUE(LoadRecords(records));
    for (int step = 0; step < 4; ++step)
        Player().StepForward();
    const TableShows trickDone = Shows();
    Player().StepForward();
    EXPECT_EQ(Shows().caught[1], 40);
    Player().StepBack();
    EXPECT_EQ(Player().GetStepIndex(), 6u);
    EXPECT_EQ(Shows(), trickDone);
}

// Records whose counts pass their rows, or whose chairs are off the table, are skipped
// whole; a long run of records the player does not show is passed in a loop both ways.
TEST_F(ReplayModeTest, DamagedAndUnknownRecordsAreSkipped)
{
    struct Case {
        const char* what;
        Bytes record;
    };
    const Bytes sixtyOne = Body().Word(SUB_S_SEND_CARD).Word(61).Run(61, 1).Word(0).Word(0).Word(0).Word(0);
    const Bytes nineInTheBottom = Body().Word(SUB_S_BANKER_BOTTOM).Word(0).Word(9).Run(9, 0x31);
    const Bytes nineBuried = Body().Word(SUB_S_GAME_PLAY).Word(9).Run(9, 0x31);
    const Bytes playOfSixtyOne = Body().Word(SUB_S_OUT_CARD).Word(0).Byte(1).Word(61).Run(61, 1).Word(1);
    const Bytes offTable = Body().Word(SUB_S_CALL_SCORE).Word(7).Word(100);
    for (const Case& each : {Case{"deal", sixtyOne}, Case{"bottom", nineInTheBottom}, Case{"bury", nineBuried},
                             Case{"play", playOfSixtyOne}, Case{"bid", offTable}}) {
        ASSERT_TRUE(LoadRecords({each.record})) << each.what;
        const TableShows before = Shows();
        const GameDialogState state = dialog->GetState();
        Player().StepForward();
        EXPECT_EQ(Shows(), before) << each.what;
        EXPECT_EQ(dialog->GetState(), state) << each.what;
        Player().StepBack();
        EXPECT_EQ(dialog->GetState(), state) << each.what;
    }

    std::vector<Bytes> unknown(200000, Body().Word(107).Word(0));
    unknown.push_back(ReplayRecordWriter::CallScore(0, 100));
    ASSERT_TRUE(LoadRecords(unknown));
    Player().StepForward();
    EXPECT_EQ(Player().GetStepIndex(), unknown.size() + 2);
    Player().StepBack();
    Player().StepBack();
    EXPECT_EQ(Player().GetStepIndex(), 2u);
}

// A trick end whose earlier records are not its four plays takes nothing back.
TEST_F(ReplayModeTest, UndoingATrickEndChecksAllFourPlaysFirst)
{
    std::vector<Bytes> records;
    for (std::uint16_t chair = 0; chair < 3; ++chair)
        records.push_back(ReplayRecordWriter::OutCard(
            GameMessageWriter::WriteBody(ServerOutCard{.outChair = chair, .playType = 1, .cards = {0x1A}, .nextChair = 0})));
    records.push_back(Body().Word(SUB_S_OUT_CARD).Word(9).Byte(1).Word(1).Byte(0x1A).Word(0));
    records.push_back(ReplayRecordWriter::TrickEnd(0));
    ASSERT_TRUE(LoadRecords(records));
    for (int step = 0; step < 5; ++step)
        Player().StepForward();
    const TableShows before = Shows();
    Player().StepBack();
    EXPECT_EQ(Shows(), before);
}

TEST_F(ReplayModeTest, FilesThatHoldNoReplayAreRefusedWithTheirReason)
{
    LoadRecordedHand();
    const std::vector<std::uint8_t> good = dialog->GetReplay().WriteBytes();

    EXPECT_FALSE(LoadRecords({}, 4));
    EXPECT_EQ(app.boxTexts.back(), CReplayPlayer::DataErrorText);
    EXPECT_EQ(dialog->GetReplay().GetRecordCount(), 0u);
    EXPECT_FALSE(LoadRecords({}, OwnChair, "mardle"));
    EXPECT_EQ(app.boxTexts.back(), CReplayPlayer::FormatErrorText);

    // A file cut anywhere says so and leaves nothing to step through.
    const std::filesystem::path cut = tree.GameFolder() / "cut.mdsv";
    for (std::size_t length : {std::size_t{0}, std::size_t{27}, good.size() / 2, good.size() - 1}) {
        app.boxTexts.clear();
        platform::FileRewrite::Store(cut, {reinterpret_cast<const char*>(good.data()), length});
        EXPECT_FALSE(Player().Load(cut.string())) << length;
        ASSERT_EQ(app.boxTexts.size(), 1u) << length;
        EXPECT_EQ(app.boxTexts.back(), CReplayPlayer::FormatErrorText);
        EXPECT_EQ(dialog->GetReplay().GetRecordCount(), 0u);
    }

    app.boxTexts.clear();
    EXPECT_FALSE(Player().Load((tree.GameFolder() / "missing.mdsv").string()));
    EXPECT_TRUE(app.boxTexts.empty());
}

// "自动载入" without a default replay, or with a folder or a pipe in its place, says which,
// then loads the file the user picks. A folder or a pipe given to load is named as such and
// changes nothing.
TEST_F(ReplayModeTest, ADefaultReplayThatIsMissingOrNoFileIsNamedAndAnotherIsPicked)
{
    LoadRecordedHand();
    const std::filesystem::path picked = tree.GameFolder() / "picked.mdsv";
    std::filesystem::copy_file(DefaultReplay(), picked);
    const std::string notAFile = "存盘文件 " + DefaultReplay().string() + " 不是普通文件，无法载入";
    const struct {
        const char* name;
        std::function<void()> make;
        std::string told;
    } cases[] = {
        {"missing", [] {}, "找不到缺省存盘文件"},
        {"a folder", [&] { std::filesystem::create_directory(DefaultReplay()); }, notAFile},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(DefaultReplay().c_str(), 0644), 0); }, notAFile},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        std::filesystem::remove_all(DefaultReplay());
        each.make();
        app.boxTexts.clear();
        dialog->replayPathDefaults.clear();
        dialog->replayPathAnswer = picked.string();
        EXPECT_TRUE(Player().LoadDefault()) << "the picked file loads";
        EXPECT_EQ(dialog->replayPathDefaults, std::vector<std::string>{"*.mdsv"}) << "the user is asked for a file";
        EXPECT_EQ(app.boxTexts, std::vector<std::string>{each.told});

        if (std::filesystem::exists(DefaultReplay())) {
            app.boxTexts.clear();
            const std::size_t records = dialog->GetReplay().GetRecordCount();
            EXPECT_FALSE(Player().Load(DefaultReplay().string()));
            EXPECT_EQ(app.boxTexts, std::vector<std::string>{each.told});
            EXPECT_EQ(dialog->GetReplay().GetRecordCount(), records);
        }
    }
}

// A summary that does not read is refused before the table is cleared.
TEST_F(ReplayModeTest, ASummaryThatDoesNotReadLeavesTheTableAlone)
{
    CGameSave save;
    save.GetInfo().ownChair = 0;
    save.GetInfo().players.resize(4);
    save.AppendRecord(ReplayRecordWriter::Start(0, 0, 2));
    const std::filesystem::path path = tree.GameFolder() / "nosummary.mdsv";
    ASSERT_TRUE(save.WriteFile(path));
    LoadRecordedHand();
    Player().StepForward();
    const TableShows before = Shows();
    EXPECT_FALSE(Player().Load(path.string()));
    EXPECT_EQ(app.boxTexts.back(), CReplayPlayer::FormatErrorText);
    EXPECT_EQ(Shows(), before);
}

TEST_F(ReplayModeTest, AutomaticPlayRunsOnItsTimerUntilSwitchedOffOrTheFileIsLoadedAgain)
{
    LoadRecordedHand();
    Player().ToggleAutoPlay();
    EXPECT_TRUE(TimerRuns(CReplayPlayer::TimerAutoPlay));
    EXPECT_EQ(View().GetReplayButton(6)->GetText(), CReplayPlayer::StopAutoPlayText);
    dialog->OnTimer(CReplayPlayer::TimerAutoPlay);
    EXPECT_EQ(Player().GetStepIndex(), 3u);
    Player().ToFirst();
    EXPECT_FALSE(TimerRuns(CReplayPlayer::TimerAutoPlay));
    EXPECT_EQ(View().GetReplayButton(6)->GetText(), CReplayPlayer::AutoPlayText);
    EXPECT_EQ(Player().GetStepIndex(), 2u);
}

// An escape's rows name the players the replay recorded, not who sits at the table now.
TEST_F(ReplayModeTest, AnEscapesRowsNameTheRecordedPlayers)
{
    const ServerGameEnd escape{.endKind = GameEndKind::Escape, .escapeChair = 3, .handScores = {1, 2, 3, -6},
                               .bottomCards = Cards(8, 0x31)};
    ASSERT_TRUE(LoadRecords({ReplayRecordWriter::GameEnd(GameMessageWriter::WriteBody(escape))}));
    Player().StepForward();
    const TableShows shows = Shows();
    ASSERT_EQ(shows.endRows.size(), 4u);
    EXPECT_EQ(shows.endRows[0][0], "甲");
    EXPECT_EQ(shows.endRows[3][0], "丁");
    EXPECT_EQ(shows.endRows[3][1], "-6");
    EXPECT_EQ(shows.bottomCount, 8);
}

// A replay opened with key 8 between hands, at a table with a ready player at chair 0.
class InGameReplayTest : public ReplayModeTest {
protected:
    static constexpr std::uint32_t Mate = 500;
    using Button = CGameClientView::Button;

    void OpenRecordedHandInPlay()
    {
        KernelUserSetup mate;
        mate.userId = Mate;
        mate.nickname = "电脑甲";
        mate.chair = 0;
        mate.status = US_READY;
        feed->AddUser(mate);
        Settle();
        PlayUpToTheSettlement();
        Receive(Settlement());
        ASSERT_TRUE(Shown(Button::Start)) << "StartBtn after the settlement";
        ASSERT_TRUE(View().GetSeatClock()->is_visible()) << "the start clock after the settlement";
        playView = ViewSize();
        dialog->replayPathAnswer = DefaultReplay().string();
        Key('8');
        ASSERT_TRUE(View().IsReplayLoaded());
    }

    void Key(int id)
    {
        CL_InputEvent input;
        input.id = id;
        dialog->OnTableInputReleased(static_cast<std::uintptr_t>(id), reinterpret_cast<std::intptr_t>(&input));
    }

    void StepToTheEnd()
    {
        for (int step = 0; step < 100 && !Player().IsAtEnd(); ++step)
            Key(CL_KEY_RIGHT);
        ASSERT_TRUE(Player().IsAtEnd());
    }

    bool Shown(Button button) { return View().GetButton(button)->is_visible(); }
    CL_Size ViewSize() { return View().GetRootComponent()->get_size(); }

    CL_Size playView;
};

// Mend: the replay takes the viewer's layout, in the view the viewer has (the whole width
// of the window, no side panel: 1014 x 703 in a 1024 x 738 window, as the layout overlap
// tests check it): open hands beside their seats, the replay's players, no tool buttons.
// No two hands cover each other or the bottom row.
TEST_F(InGameReplayTest, IsLaidOutAsTheViewerLaysItOut)
{
    OpenRecordedHandInPlay();
    for (int step = 0; step < 8; ++step)
        Key(CL_KEY_RIGHT);
    EXPECT_EQ(View().GetLayoutFile(), table_files::LayoutReview);
    EXPECT_FALSE(dialog->GetFacePanel()->isVisible());
    const CGameFrameDlg::FrameBands& bands = dialog->GetFrameBands();
    EXPECT_EQ(ViewSize(), CL_Size(dialog->width() - bands.left - bands.right, playView.height))
        << "the whole width inside the frame";
    for (std::size_t button = 0; button < static_cast<std::size_t>(Button::Count); ++button)
        EXPECT_FALSE(Shown(static_cast<Button>(button))) << button;
    for (std::uint16_t seat = 0; seat < CGameClientView::SeatCount; ++seat) {
        EXPECT_EQ(View().GetSeatLook(seat), CGameClientView::SeatLook::Result) << seat;
        EXPECT_FALSE(View().GetSeatFlag(CGameClientView::SeatFlag::Ready, seat)->is_visible()) << seat;
    }
    CL_Rect bottom = View().GetConcealCards()->get_geometry();
    bottom.top += View().GetConcealCards()->GetShootAltitude();
    for (std::uint16_t seat = 0; seat < CGameClientView::SeatCount; ++seat) {
        const CLE_GameCard_SS* hand = View().GetHandCards(seat);
        ASSERT_TRUE(hand->is_visible()) << seat;
        ASSERT_GT(hand->GetCardCount(), 20u) << seat;
        EXPECT_FALSE(hand->get_geometry().is_overlapped(bottom)) << "hand " << seat << " covers the bottom row";
        for (std::uint16_t other = seat + 1; other < CGameClientView::SeatCount; ++other)
            EXPECT_FALSE(hand->get_geometry().is_overlapped(View().GetHandCards(other)->get_geometry()))
                << "hand " << seat << " covers hand " << other;
    }
}

// The live settlement's close that arrives once the replay is open (the dialog's close is
// posted) leaves the replay on the table: only the replay's own settlement ends it.
TEST_F(InGameReplayTest, ALateCloseOfTheLiveSettlementLeavesTheReplay)
{
    OpenRecordedHandInPlay();
    dialog->PostMessage(WM_END_DLG_CLOSED);
    Settle();
    EXPECT_TRUE(View().IsReplayLoaded());
    EXPECT_TRUE(dialog->IsInGameReplay());
    EXPECT_EQ(View().GetLayoutFile(), table_files::LayoutReview);
}

// How a replay shown in play ends.
enum class ReplayEnd { SteppedPastTheLastRecord, SettlementClosed, Escape };

std::string NameOf(ReplayEnd how)
{
    switch (how) {
    case ReplayEnd::SteppedPastTheLastRecord:
        return "SteppedPastTheLastRecord";
    case ReplayEnd::SettlementClosed:
        return "SettlementClosed";
    case ReplayEnd::Escape:
        return "Escape";
    }
    return {};
}

void PrintTo(ReplayEnd how, std::ostream* out)
{
    *out << NameOf(how);
}

class InGameReplayEndTest : public InGameReplayTest, public testing::WithParamInterface<ReplayEnd> {
protected:
    void End(ReplayEnd how)
    {
        switch (how) {
        case ReplayEnd::SteppedPastTheLastRecord:
            Key(CL_KEY_RIGHT);
            break;
        case ReplayEnd::SettlementClosed:
            dynamic_cast<CLE_EndDlg*>(View().GetEndDlg())->OnOk();
            Settle();
            break;
        case ReplayEnd::Escape:
            Key(CL_KEY_ESCAPE);
            break;
        }
    }
};

// Mend: however the replay ends, the table between hands comes back: the play layout beside
// the side panel, the players at their seats with their ready marks, StartBtn with its
// start clock; StartBtn then starts the next hand.
TEST_P(InGameReplayEndTest, GivesTheTableBackAndTheNextHandStarts)
{
    OpenRecordedHandInPlay();
    StepToTheEnd();
    ASSERT_TRUE(View().GetEndDlg()->is_visible());
    End(GetParam());
    EXPECT_FALSE(View().IsReplayLoaded());
    EXPECT_EQ(View().GetLayoutFile(), table_files::LayoutNormal);
    EXPECT_TRUE(dialog->GetFacePanel()->isVisible());
    EXPECT_EQ(ViewSize(), playView);
    EXPECT_FALSE(View().GetEndDlg()->is_visible());
    const std::uint16_t mateSeat = dialog->ChairToViewSeat(0);
    EXPECT_EQ(View().GetSeatLook(mateSeat), CGameClientView::SeatLook::Player);
    EXPECT_EQ(View().GetSeatLook(CGameClientView::OwnSeat), CGameClientView::SeatLook::Player);
    EXPECT_TRUE(View().GetSeatFlag(CGameClientView::SeatFlag::Ready, mateSeat)->is_visible());
    for (std::uint16_t seat : {0, 1, 3})
        EXPECT_FALSE(View().GetHandCards(seat)->is_visible()) << seat;
    EXPECT_TRUE(Shown(Button::Start));
    EXPECT_TRUE(View().GetButton(Button::Start)->is_enabled());
    EXPECT_TRUE(View().GetSeatClock()->is_visible());
    EXPECT_EQ(View().GetClockSeat(), CGameClientView::OwnSeat);
    EXPECT_EQ(State().clockChair, OwnChair) << "the start clock counts for the own chair";

    dialog->OnStartGame();
    Settle();
    EXPECT_EQ(std::count(feed->CallLog().begin(), feed->CallLog().end(), "SendUserReady 0"), 1);
    StartAndDeal();
    EXPECT_EQ(Status(), CGameClientDlg::StatusCallScore);
    EXPECT_EQ(State().handCounts[OwnChair], 25u);
}

INSTANTIATE_TEST_SUITE_P(Ends, InGameReplayEndTest,
                         testing::Values(ReplayEnd::SteppedPastTheLastRecord, ReplayEnd::SettlementClosed,
                                         ReplayEnd::Escape),
                         [](const testing::TestParamInfo<ReplayEnd>& info) { return NameOf(info.param); });

// A scene that reaches the replay viewer does not run its start clock: it would close the
// viewer after the start time when no replay is loaded.
struct StartClockCase {
    const char* name;
    bool review;
    bool clockRuns;
};

class StartClockTest : public GameDialogFixture, public testing::WithParamInterface<StartClockCase> {};

TEST_P(StartClockTest, RunsAtAFreeTableOnlyInPlay)
{
    ReviewMode review(GetParam().review);
    Start({"/ChairID:1"});
    const Bytes flags = GameMessageWriter::WriteBody(ServerTableFlags{.keepSeat = 0, .manualStart = 1});
    feed->QueueSocketMessage(100, SUB_S_TABLE_FLAGS, flags.data(), static_cast<std::uint16_t>(flags.size()));
    const Bytes scene = GameMessageWriter::WriteBody(GameScene{});
    feed->QueueGameScene(GAME_STATUS_FREE, 0, scene.data(), static_cast<std::uint16_t>(scene.size()));
    Settle();
    const CLE_Timer* clock = dialog->GetView().GetSeatClock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->is_visible(), GetParam().clockRuns);
    EXPECT_EQ(dialog->GetState().clockChair != kNoChair, GetParam().clockRuns);
}

INSTANTIATE_TEST_SUITE_P(Modes, StartClockTest,
                         testing::Values(StartClockCase{"Play", false, true}, StartClockCase{"Replay", true, false}),
                         [](const testing::TestParamInfo<StartClockCase>& info) { return info.param.name; });

} // namespace
