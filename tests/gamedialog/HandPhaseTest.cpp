/*
 * Checks how the dialog at chair 1 tracks a hand from start to settlement: the deal animation and
 * the card counts of each chair, bidding and passed deals, a watcher's hidden hand, bottoms and
 * plays that would break the counts, trick clearing, clocks and their time-outs, rebuilt scenes
 * and table resets. The tests feed server messages and scenes through the HandTest fixture, fire
 * timers and clock ticks by hand, and read the dialog's state, the view's widgets, prompts and
 * sounds. Two parameterized suites reuse one test body: one stops the hand's timers by three
 * routes, the other resets the table in four kinds of room.
 */
#include "tests/gamedialog/HandFixture.h"

#include "view/CLE_Prompt.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_GameCards.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_Timer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST_F(HandTest, TheDealGivesEverySeatItsCardsAndTheAnimationCountsTheOwnSeatUp)
{
    Scene(0);
    StartAndDeal();
    // All four chairs count 25 at once; only the own row is counted up by the animation.
    EXPECT_EQ(State().handCounts, (GameDialogState::ChairCounts{25, 25, 25, 25}));
    EXPECT_TRUE(TimerRuns(CGameClientDlg::TimerDealCards));
    TickDeal(3);
    // Three ticks show three cards in the own row.
    EXPECT_EQ(State().handCounts[OwnChair], 3);
    EXPECT_EQ(State().dealStep, 3);
    // 3 + 23 = 26 ticks for 25 cards: the deal ends at 25 and the extra tick finds no timer left
    // to run.
    TickDeal(23);
    EXPECT_EQ(State().handCounts[OwnChair], 25);
    EXPECT_EQ(State().dealStep, 25);
    EXPECT_FALSE(TimerRuns(CGameClientDlg::TimerDealCards));
    // When the deal ends the clock goes to chair 0, the first bidder StartAndDeal gives by
    // default.
    EXPECT_EQ(State().clockChair, 0);
    EXPECT_EQ(dialog->prompts.back(), "等待用户叫分 -1");
    // One deal sound for each of the 25 cards.
    EXPECT_EQ(std::count(dialog->sounds.begin(), dialog->sounds.end(), "Dispatchcard.wav"), 25);
}

// Whenever the deal still runs, a bid ends it, its last tick included: the clock stays
// with the next bidder.
TEST_F(HandTest, ABidEndsTheDealWheneverItStillRuns)
{
    // No ticks, ten ticks and all 25: before, during and at the very end of the animation.
    for (int ticks : {0, 10, 25}) {
        Scene(0);
        StartAndDeal();
        TickDeal(ticks);
        // Chair 0 bids 100 and passes the turn to chair 1.
        Receive(ServerCallScore{.callChair = 0, .score = 100, .nextChair = OwnChair});
        EXPECT_FALSE(TimerRuns(CGameClientDlg::TimerDealCards)) << ticks;
        // The own row jumps to its full 25, however many ticks had already run.
        EXPECT_EQ(State().handCounts[OwnChair], 25) << ticks;
        EXPECT_EQ(State().dealStep, 25) << ticks;
        // The clock follows the bid's next chair, not the end of the deal.
        EXPECT_EQ(State().clockChair, OwnChair) << ticks;
        EXPECT_EQ(State().bestBid, 100);
        EXPECT_EQ(State().bestBidder, 0);
        EXPECT_EQ(State().currentUser, OwnChair);
    }
}

TEST_F(HandTest, ThreeDealsWithoutABidMakeTheFirstBidderTheBankerAtOneHundredTwenty)
{
    Scene(0);
    for (std::uint8_t deal = 1; deal <= 3; ++deal) {
        StartAndDeal(2);
        // Chair 2, the first bidder of each deal, passes with 0 and names no next chair, so the
        // deal ends without a bid.
        Receive(ServerCallScore{.callChair = 2, .score = 0, .nextChair = None});
        // passedDeals counts the deals without a bid: 1, 2, then 3.
        EXPECT_EQ(State().passedDeals, deal);
    }
    EXPECT_EQ(dialog->prompts[dialog->prompts.size() - 1], "3局无人叫分,首家打120分 -1");
    // After the third passed deal, the first bidder, chair 2, is given 120.
    EXPECT_EQ(State().bestBid, 120);
    EXPECT_EQ(State().bestBidder, 2);
    Receive(ServerBankerBottom{.banker = 2, .bottomCards = CardList(8, 0x21)});
    // Taking the bottom sets the count of passed deals back to 0.
    EXPECT_EQ(State().passedDeals, 0);
}

TEST_F(HandTest, PassedDealsPromptANewDeal)
{
    Scene(0);
    StartAndDeal(2);
    Receive(ServerCallScore{.callChair = 2, .score = 0, .nextChair = None});
    EXPECT_EQ(dialog->prompts.back(), "无人叫分,重新开始发牌 -1");
    // A passed deal leaves no best bid behind: kNoBid.
    EXPECT_EQ(State().bestBid, GameDialogState::kNoBid);
}

// A watcher who may not see the cards is sent a deal without them; the seat counts 25
// backs, and 33 once the watched player takes the bottom; every seat's count comes back
// after burying.
TEST_F(HandTest, AWatcherCountsTheBacksOfAHandItMayNotSee)
{
    // Watch runs before the scene, so the dialog is already a watcher when the hand starts.
    Watch();
    Scene(0);
    Receive(ServerGameStart{.firstBidder = 0});
    // An empty send-card body is still handled, and every chair counts 25.
    EXPECT_TRUE(ReceiveBody(SUB_S_SEND_CARD, {}));
    EXPECT_EQ(State().handCounts, (GameDialogState::ChairCounts{25, 25, 25, 25}));
    EXPECT_TRUE(TimerRuns(CGameClientDlg::TimerDealCards));
    Receive(ServerBankerBottom{.banker = OwnChair, .bottomCards = CardList(8, 0x21)});
    // 25 + 8 bottom cards = 33.
    EXPECT_EQ(State().handCounts[OwnChair], 33);
    Receive(ServerGamePlay{.buriedCards = CardList(8, 0x21)});
    // Burying 8 takes 33 back to 25.
    EXPECT_EQ(State().handCounts[OwnChair], 25);
}

TEST_F(HandTest, AnotherSeatsBankerCountIsTakenBackAfterBurying)
{
    Scene(0);
    StartAndDeal();
    Receive(ServerBankerBottom{.banker = 3, .bottomCards = CardList(8, 0x21)});
    // Only chair 3, the banker, counts the bottom: 25 + 8 = 33.
    EXPECT_EQ(State().handCounts, (GameDialogState::ChairCounts{25, 25, 25, 33}));
    Receive(ServerGamePlay{.buriedCards = CardList(8, 0x21)});
    EXPECT_EQ(State().handCounts, (GameDialogState::ChairCounts{25, 25, 25, 25}));
}

TEST_F(HandTest, ABottomThatWouldPassSixtyCardsIsRefusedWhole)
{
    Scene(0);
    StartAndDeal();
    // 55 + 8 = 63 would pass 60 cards.
    dialog->State().handCounts[3] = 55;
    const GameDialogState before = State();
    // The message is still reported as handled, yet the whole state, compared with ==, is as it
    // was.
    EXPECT_TRUE(Receive(ServerBankerBottom{.banker = 3, .bottomCards = CardList(8, 0x21)}));
    EXPECT_TRUE(State() == before);
}

TEST_F(HandTest, PlaysNeverTakeACountBelowAnEmptyHand)
{
    Scene(0);
    StartAndDeal();
    // Chair 2 holds 1 card but plays 2: its count stops at 0, while the trick still shows both
    // cards.
    dialog->State().handCounts[2] = 1;
    dialog->State().trickLeader = 2;
    Receive(ServerOutCard{.outChair = 2, .playType = 2, .cards = {0x21, 0x21}, .nextChair = 3});
    EXPECT_EQ(State().handCounts[2], 0);
    EXPECT_EQ(State().trickCounts[2], 2);
}

// The server confirming a play of cards the hand does not hold changes neither the
// count nor the cards.
TEST_F(HandTest, AConfirmedPlayOfCardsNotHeldLeavesTheHandAsItWas)
{
    Scene(0);
    StartAndDeal();
    // 26 ticks run the deal to its end, so handCards holds chair 1's 25 cards.
    TickDeal(26);
    const auto hand = State().handCards[OwnChair];
    // By the fixture's deal the highest card is 0x11 + 12 + 0x30 = 0x4D, so 0x5F is not held.
    Receive(ServerOutCard{.outChair = OwnChair, .playType = 1, .cards = {0x5F}, .nextChair = 2});
    EXPECT_EQ(State().handCounts[OwnChair], 25);
    EXPECT_EQ(State().handCards[OwnChair], hand);
    // A card the hand does hold: the count drops from 25 to 24.
    Receive(ServerOutCard{.outChair = OwnChair, .playType = 1, .cards = {hand[0]}, .nextChair = 2});
    EXPECT_EQ(State().handCounts[OwnChair], 24);
}

// The last trick of a hand stays on the table; any other is cleared after 1.5 s.
TEST_F(HandTest, OnlyATrickWithCardsLeftInTheOwnHandIsClearedLater)
{
    Scene(0);
    StartAndDeal();
    // Chair 1 still holds cards, so the clear timer starts and chair 2 leads the next trick.
    Receive(ServerTrickEnd{.winner = 2});
    EXPECT_TRUE(TimerRuns(CGameClientDlg::TimerClearTrick));
    EXPECT_EQ(State().trickLeader, 2);
    dialog->OnTimer(CGameClientDlg::TimerClearTrick);
    EXPECT_FALSE(TimerRuns(CGameClientDlg::TimerClearTrick));
    // The own hand is emptied and chair 0 given one trick card, which makes the next trick end the
    // last one.
    dialog->State().handCounts[OwnChair] = 0;
    dialog->State().trickCounts[0] = 1;
    dialog->State().trickCards[0][0] = 0x1A;
    Receive(ServerTrickEnd{.winner = 0});
    EXPECT_FALSE(TimerRuns(CGameClientDlg::TimerClearTrick));
    // The last trick moves to lastTrickCounts at once, with no clear timer.
    EXPECT_EQ(State().lastTrickCounts[0], 1);
    EXPECT_EQ(State().trickCounts[0], 0);
}

TEST_F(HandTest, TheRefereesPauseTimerStopsInItsOwnTick)
{
    Scene(0);
    // A penalty of -5 shows as 5 in the prompt and pauses the dialog once.
    Receive(ServerRefereePenalty{.points = -5});
    EXPECT_EQ(dialog->prompts.back(), "经裁判判定,闲家有人违规,闲家被扣分:5 3");
    EXPECT_TRUE(TimerRuns(CGameClientDlg::TimerRefereePenalty));
    EXPECT_EQ(dialog->GetPauseCount(), 1);
    // The timer's own tick stops it and takes the pause count back to 0.
    dialog->OnTimer(CGameClientDlg::TimerRefereePenalty);
    EXPECT_FALSE(TimerRuns(CGameClientDlg::TimerRefereePenalty));
    EXPECT_EQ(dialog->GetPauseCount(), 0);
}

// A named way of ending a hand; stop gets the fixture and the dialog.
struct StopperCase {
    const char* name;
    std::function<void(HandTest&, OpenGameDlg&)> stop;
};

// No timer of one status fires into the next.
class HandTimerStopTest : public HandTest, public testing::WithParamInterface<StopperCase> {
public:
    using HandTest::Receive;
    using HandTest::Scene;
};

TEST_P(HandTimerStopTest, StopsEveryTimerOfTheHand)
{
    Scene(0);
    for (std::uint32_t id : {304u, 305u, 306u, 307u})
        dialog->SetTimer(id, 100000);
    GetParam().stop(*this, *dialog);
    for (std::uint32_t id : {304u, 305u, 306u, 307u})
        EXPECT_FALSE(TimerRuns(id)) << id;
}

// The lambdas cast the fixture to HandTimerStopTest, whose using-declarations make the protected
// Scene and Receive public. The three routes are a new free scene, a dismissed settlement and the
// dialog's ResetGameFrame.
INSTANTIATE_TEST_SUITE_P(
    Stoppers, HandTimerStopTest,
    testing::Values(StopperCase{"Scene", [](HandTest& test, OpenGameDlg&) { static_cast<HandTimerStopTest&>(test).Scene(0); }},
                    StopperCase{"Settlement",
                                [](HandTest& test, OpenGameDlg&) {
                                    static_cast<HandTimerStopTest&>(test).Receive(
                                        ServerGameEnd{.endKind = GameEndKind::Dismissed});
                                }},
                    StopperCase{"NewConnection", [](HandTest&, OpenGameDlg& dialog) { dialog.ResetGameFrame(); }}),
    [](const testing::TestParamInfo<StopperCase>& info) { return std::string(info.param.name); });

// Without a table to show it on, the settlement still returns the table to status 0.
TEST_F(HandTest, ASettlementWithoutItsDialogStillEndsTheHand)
{
    Scene(0);
    StartAndDeal();
    // StartAndDeal leaves the dialog in the bidding status.
    EXPECT_EQ(Status(), CGameClientDlg::StatusCallScore);
    // A normal settlement in a bare test, with no table to show its dialog on, is still handled.
    EXPECT_TRUE(Receive(ServerGameEnd{.endKind = GameEndKind::Normal, .handScores = {1, -1, 1, -1}}));
    EXPECT_EQ(Status(), CGameClientDlg::StatusFree);
}

TEST_F(HandTest, AnEscapeOfNobodyStillSettles)
{
    Scene(0);
    StartAndDeal();
    // An escape whose chair is None still settles.
    EXPECT_TRUE(Receive(ServerGameEnd{.endKind = GameEndKind::Escape, .escapeChair = None}));
    EXPECT_EQ(Status(), CGameClientDlg::StatusFree);
}

TEST_F(HandTest, ABankerOfNobodyBetweenHandsTakesTheMarkerOff)
{
    Scene(0);
    Receive(ServerBankerInfo{.banker = 2});
    EXPECT_EQ(State().bankerUser, 2);
    // None as banker clears the marker that chair 2 had.
    Receive(ServerBankerInfo{.banker = None});
    EXPECT_EQ(State().bankerUser, None);
}

TEST_F(HandTest, AHandStartForgetsAReplayLoadedBeforeIt)
{
    Scene(0);
    // The replay flag is set before the start, which is expected to clear it.
    dialog->GetView().SetReplayLoaded(1);
    Receive(ServerGameStart{.firstBidder = 0});
    EXPECT_FALSE(dialog->GetView().IsReplayLoaded());
    EXPECT_EQ(State().firstBidder, 0);
    EXPECT_EQ(Status(), CGameClientDlg::StatusCallScore);
}

// A play clock that runs out twice, as a clock started at 0 does, times the player out once.
TEST_F(HandTest, AClockExpiresOncePerStart)
{
    Scene(0);
    StartAndDeal();
    dialog->SetGameStatus(CGameClientDlg::StatusPlay);
    dialog->State().currentUser = OwnChair;
    // A clock started at 0 runs out on its first tick.
    dialog->SetGameClock(OwnChair, 0);
    dialog->OnClockTick(0);
    // The second tick at 0 of the same start adds no second time-out.
    dialog->OnClockTick(0);
    EXPECT_EQ(State().timeoutCount, 1);
    // A fresh start at 30 can time out again, so the count goes to 2.
    dialog->SetGameClock(OwnChair, 30);
    dialog->OnClockTick(0);
    EXPECT_EQ(State().timeoutCount, 2);
}

TEST_F(HandTest, TheStartClockClosesTheWindowOnlyWhenItIsTheOwnOne)
{
    Scene(0);
    // Chair 2's start clock running out leaves the window open.
    dialog->SetGameClock(2, 30);
    dialog->OnClockTick(0);
    EXPECT_FALSE(dialog->IsCloseFlagSet());
    dialog->SetGameClock(OwnChair, 30);
    dialog->OnClockTick(0);
    EXPECT_TRUE(dialog->IsCloseFlagSet());
}

TEST_F(HandTest, WarningsSoundInTheLastSecondsOfTheClocks)
{
    Scene(0);
    dialog->SetGameClock(OwnChair, 30);
    // At the free table, ticks 6 down to 1 give 3 warning sounds.
    for (int left = 6; left >= 1; --left)
        dialog->OnClockTick(left);
    EXPECT_EQ(std::count(dialog->sounds.begin(), dialog->sounds.end(), "GAME_warn.wav"), 3);
    dialog->SetGameStatus(CGameClientDlg::StatusPlay);
    for (int left = 6; left >= 1; --left)
        dialog->OnClockTick(left);
    // In play the same six ticks add 5 more: 3 + 5 = 8.
    EXPECT_EQ(std::count(dialog->sounds.begin(), dialog->sounds.end(), "GAME_warn.wav"), 8);
}

TEST_F(HandTest, ABidIsSentOnlyOnTheOwnTurnOfTheBidding)
{
    Scene(0);
    StartAndDeal(0);
    // Chair 0 bids first, so a bid from chair 1 now is not sent.
    dialog->OnCallScore(100);
    EXPECT_TRUE(SentBodies(SUB_C_CALL_SCORE).empty());
    Receive(ServerCallScore{.callChair = 0, .score = 0, .nextChair = OwnChair});
    // 70 is not sent even on the own turn.
    dialog->OnCallScore(70);
    EXPECT_TRUE(SentBodies(SUB_C_CALL_SCORE).empty());
    dialog->OnCallScore(100);
    // 100 is sent as the body 100, 0.
    EXPECT_EQ(SentBodies(SUB_C_CALL_SCORE), (std::vector<std::vector<std::uint8_t>>{{100, 0}}));
}

// The rebuilt bidding: the bids from the first bidder up to the current one, at most one
// round; the best bid comes from its chair.
TEST_F(HandTest, ABiddingSceneTakesTheBestBidAndEndsWithABadCurrentBidder)
{
    // With first bidder 3 and current bidder 7, outside the four chairs, the walk takes at most
    // one round, chairs 3, 0, 1 and 2, and finds chair 2's 110 as the best bid.
    const Bytes body = Body()
                           .Word(30).Word(10).Word(10).Word(60).Word(30).Byte(2)
                           .Word(0).Word(0).Word(0).Word(0)
                           .Byte(0).Byte(0).Byte(0).Byte(0)
                           .Word(25).Word(25).Word(25).Word(99)
                           .Word(0).Word(2).Byte(0x11).Byte(0x12).Word(0).Word(61)
                           .Word(3).Word(2).Word(7).Word(0).Word(0).Word(110).Word(0).Byte(4);
    Scene(101, body);
    EXPECT_EQ(State().bestBid, 110);
    EXPECT_EQ(State().bestBidder, 2);
    EXPECT_EQ(State().firstBidder, 3);
    EXPECT_EQ(State().currentUser, 7);
    // Only the own chair gets a count, for the two cards listed for it.
    EXPECT_EQ(State().handCounts, (GameDialogState::ChairCounts{0, 2, 0, 0}));
}


// A scene whose time gone passed the phase's limit starts the clock at no time left, never
// at a wrapped-around count.
TEST_F(HandTest, ASceneNeverGivesTheClockLessThanNoTimeLeft)
{
    struct Case {
        std::uint8_t status;
        std::uint8_t elapsedByte;
        std::optional<std::uint16_t> elapsedWord;
        int left;
    };
    // Limits: bid 10, trump 10, bury 60, play 30 seconds.
    const Case cases[] = {
        {GAME_STATUS_CALL_SCORE, 4, std::nullopt, 6}, {GAME_STATUS_CALL_SCORE, 0, 25, 0},
        {GAME_STATUS_CALL_SCORE, 10, std::nullopt, 0}, {GAME_STATUS_CALL_COLOR, 12, std::nullopt, 0},
        {GAME_STATUS_SEND_CONCEAL, 0, 61, 0},           {GAME_STATUS_PLAY, 45, 0, 0},
        {GAME_STATUS_PLAY, 0, 29, 1},
    };
    // Worked: a bid with 4 seconds gone leaves 10 − 4 = 6; 25 gone would be 10 − 25 = −15, and 0
    // is shown; a play with 29 of 30 gone leaves 1; 45 of 30 gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status) + " elapsed " + std::to_string(c.elapsedByte) + "/" +
                     std::to_string(c.elapsedWord.value_or(0)));
        // Chair 0 is to move in every phase.
        const GameScene scene{.status = c.status, .firstBidder = 0, .currentBidder = 0, .passedDeals = 0, .banker = 0,
                              .bid = 100, .trumpColor = 0x20, .trickLeader = 0, .currentChair = 0,
                              .elapsedByte = c.elapsedByte, .elapsedWord = c.elapsedWord};
        // The scene struct is written to a body by GameMessageWriter and queued like any scene.
        Scene(c.status, GameMessageWriter::WriteBody(scene));
        ASSERT_EQ(Status(), c.status);
        const CLE_Timer* clock = dialog->GetView().GetSeatClock();
        ASSERT_NE(clock, nullptr);
        EXPECT_TRUE(clock->is_visible());
        // The clock stands at chair 0's view seat, the chair to move.
        EXPECT_EQ(dialog->GetView().GetClockSeat(), dialog->ChairToViewSeat(0));
        EXPECT_EQ(clock->GetRemainTime(), c.left);
    }
}

// The table's resets where the room keeps the table: a room where the system seats the
// players keeps the cards, the change-table button, the prompt and the settlement dialog
// through a reset; a match room ignores the kernel's reset entirely. An ordinary room, beside
// them, empties the table.
struct TableResetCase {
    const char* name;
    std::uint16_t serverType;
    std::uint32_t rule;
    bool byKernel; // the kernel's reset request; else the view's table reset itself
    bool cardsAndScreensKept;
    bool seatsKept; // banker, seat clock and ready marks
};

// Prints a case by its name in gtest's output.
void PrintTo(const TableResetCase& c, std::ostream* out)
{
    *out << c.name;
}

class TableResetTest : public HandTest, public testing::WithParamInterface<TableResetCase> {};

TEST_P(TableResetTest, KeepsWhatTheRoomKeeps)
{
    using Button = CGameClientView::Button;
    const TableResetCase& c = GetParam();
    // The room is changed through the feed and settled before the scene, so the dialog runs under
    // the new room.
    ServerAttribute room = dialog->GetServerAttribute();
    room.wServerType = c.serverType;
    room.dwServerRule = c.rule;
    feed->SetServerAttribute(room);
    Settle();
    Scene(0);
    CGameClientView& view = dialog->GetView();
    // Everything that a reset may keep is set up: four cards in three rows, the change-table
    // button, a prompt, the settlement dialog, a banker at 1 and a clock at seat 3.
    const CardByte cards[] = {0x11, 0x12, 0x13, 0x14};
    view.GetOutCards(0)->SetCardData(cards, 4);
    view.GetHandCards(CGameClientView::OwnSeat)->SetCardData(cards, 4);
    view.GetConcealCards()->SetCardData(cards, 4);
    view.ShowChangeTableButton(1);
    dialog->ShowPrompt("有玩家退出", -1);
    ASSERT_TRUE(view.CreateEndDlg());
    view.GetEndDlg()->set_visible(true);
    view.SetBankerUser(1);
    view.SetUserClock(3, 20, 0);
    // By the kernel: the reset comes through the sink. Otherwise: the view resets itself.
    if (c.byKernel) {
        feed->QueueSinkEvent([](IClientKernelSink4& sink) { sink.ResetGameFrame(); });
        Settle();
    } else {
        view.ResetTable();
    }
    const int kept = c.cardsAndScreensKept ? 4 : 0;
    EXPECT_EQ(view.GetOutCards(0)->GetCardCount(), kept);
    EXPECT_EQ(view.GetHandCards(CGameClientView::OwnSeat)->GetCardCount(), kept);
    EXPECT_EQ(view.GetConcealCards()->GetCardCount(), kept);
    EXPECT_EQ(view.GetButton(Button::ChangeTable)->is_visible(), c.cardsAndScreensKept);
    EXPECT_EQ(view.GetPrompt()->is_visible(), c.cardsAndScreensKept);
    EXPECT_EQ(view.GetEndDlg()->is_visible(), c.cardsAndScreensKept);
    // 0xFFFF means no banker and no clock seat after the reset.
    EXPECT_EQ(view.GetBankerUser(), c.seatsKept ? 1 : 0xFFFF);
    EXPECT_EQ(view.GetBankerFlag()->is_visible(), c.seatsKept);
    EXPECT_EQ(view.GetSeatClock()->is_visible(), c.seatsKept);
    EXPECT_EQ(view.GetClockSeat(), c.seatsKept ? 3 : 0xFFFF);
}

// Only the match room keeps the seats; the auto-table room keeps the cards and screens but not the
// seats; an ordinary room clears both, by either route.
INSTANTIATE_TEST_SUITE_P(
    Rooms, TableResetTest,
    testing::Values(TableResetCase{"SystemSeatsThePlayers", 0, SERVER_RULE_AUTO_TABLE, false, true, false},
                    TableResetCase{"OrdinaryRoom", 0, 0, false, false, false},
                    TableResetCase{"MatchRoomIgnoresTheKernelsReset", SERVER_TYPE_MATCH, 0, true, true, true},
                    TableResetCase{"OrdinaryRoomByTheKernel", 0, 0, true, false, false}),
    [](const testing::TestParamInfo<TableResetCase>& info) { return std::string(info.param.name); });

} // namespace
