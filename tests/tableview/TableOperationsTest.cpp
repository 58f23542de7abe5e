/*
 * Tests for the card-table view, each run against a fresh TableViewBed that builds a
 * CGameClientView over a game folder and records its posted messages, a controllable clock and the
 * sounds it plays. Each test drives the view either through its own methods or through simulated
 * pointer input (Click, Pointer). It then checks widget visibility and state, or what
 * `bed.log.Take()` returns. Take empties the log, so every check sees only the messages posted
 * since the previous Take. The parameterised suites pair one action on the view with the checks
 * that must hold after it, each on its own bed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cl/CL_PopupMenu.h"
#include "panels/BassSndManager.h"
#include "tests/rules/CardText.h"
#include "tests/tableview/TableViewBed.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageButton_Pushed.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_Timer.h"
#include "widgets/CLE_TimerEx.h"

using namespace tableview_test;
using Button = CGameClientView::Button;
using SeatFlag = CGameClientView::SeatFlag;
using SeatPoint = CGameClientView::SeatPoint;

namespace {

// Treats a null widget as hidden, so a getter that returns nothing fails a visibility check
// instead of crashing it.
bool Shown(const CL_GUIComponent* widget)
{
    return widget != nullptr && widget->is_visible();
}

// The widgets a player sees before the first hand.
TEST(TableConstruction, OutsideReplayOnlyTheFourSeatButtonsAndTheCardRowsShow)
{
    // The mode is set before the bed exists, so the view this test inspects is built outside
    // replay.
    ReviewMode review(false);
    TableViewBed bed;
    ASSERT_TRUE(bed.built);
    CGameClientView& view = bed.view;
    // Walks every Button value up to Count. Only the voice, QR code, show-conceal and last-turn
    // buttons may be visible; the rest wait for the game to show them.
    for (int index = 0; index < static_cast<int>(Button::Count); ++index) {
        const auto button = static_cast<Button>(index);
        const bool shown = button == Button::Voice || button == Button::QrCode || button == Button::ShowConceal ||
                           button == Button::LastTurn;
        EXPECT_EQ(Shown(view.GetButton(button)), shown) << view.GetButton(button)->get_id_name();
    }
    // The show-conceal and last-turn buttons are visible but disabled until there is something to
    // show.
    EXPECT_FALSE(view.GetButton(Button::ShowConceal)->is_enabled());
    EXPECT_FALSE(view.GetButton(Button::LastTurn)->is_enabled());
    EXPECT_NE(view.GetLastTurnButton(), nullptr);
    for (int index = 0; index < CGameClientView::ReplayButtonCount; ++index)
        EXPECT_FALSE(Shown(view.GetReplayButton(index)));
    // Every seat's played-card row is visible from the start. Only the own seat's hand row is
    // visible, and none of the seat flags (ready, pass, offline and so on) are.
    for (std::uint16_t seat = 0; seat < CGameClientView::SeatCount; ++seat) {
        EXPECT_TRUE(Shown(view.GetOutCards(seat)));
        EXPECT_EQ(Shown(view.GetHandCards(seat)), seat == CGameClientView::OwnSeat);
        for (int flag = 0; flag < static_cast<int>(SeatFlag::Count); ++flag)
            EXPECT_FALSE(Shown(view.GetSeatFlag(static_cast<SeatFlag>(flag), seat)));
    }
    EXPECT_TRUE(Shown(view.GetConcealCards()));
    EXPECT_FALSE(Shown(view.GetSeatClock()));
    EXPECT_FALSE(Shown(view.GetMatchClock()));
    EXPECT_FALSE(Shown(view.GetBankerFlag()));
    // The seat menu is built with its seven items at construction, not when it is first opened.
    EXPECT_EQ(view.GetSeatMenu()->get_item_count(), 7);
}

TEST(TableConstruction, ReplayShowsItsButtonsWithOnlyLoadingEnabledAndWrapsTheSideHands)
{
    // In replay the table works the other way: the replay row shows and the QR code, show-conceal
    // and last-turn buttons stay hidden.
    ReviewMode review(true);
    TableViewBed bed;
    CGameClientView& view = bed.view;
    for (Button hidden : {Button::ShowConceal, Button::LastTurn, Button::QrCode})
        EXPECT_FALSE(Shown(view.GetButton(hidden)));
    // The captions follow the replay buttons' index order, the same order as their posted steps 1
    // to 8.
    const char* captions[] = {"载入录像", "自动载入", "上一步", "下一步", "第一步", "最后一步", "自动播放", "隐藏底牌"};
    for (int index = 0; index < CGameClientView::ReplayButtonCount; ++index) {
        EXPECT_TRUE(Shown(view.GetReplayButton(index)));
        // Only indices 0 and 1, the two loading buttons, start enabled. Stepping and playback stay
        // disabled until a replay is loaded.
        EXPECT_EQ(view.GetReplayButton(index)->is_enabled(), index < 2);
        EXPECT_EQ(view.GetReplayButton(index)->GetText(), captions[index]);
    }
    for (std::uint16_t seat = 0; seat < CGameClientView::SeatCount; ++seat)
        EXPECT_TRUE(Shown(view.GetHandCards(seat)));
    // Five cards a line: 80 + 4 x 20.
    EXPECT_EQ(view.GetHandCards(1)->GetMaxWidth(), 160u);
    EXPECT_EQ(view.GetHandCards(3)->GetMaxWidth(), 160u);
    // Seats 1 and 3, the side seats, wrap at 160 pixels, while seat 0 keeps a single unwrapped
    // line.
    EXPECT_EQ(view.GetHandCards(0)->GetMaxWidth(), CLE_GameCards::NoWrapping);
}

TEST(TableConstruction, AMissingButtonStripFailsTheTable)
{
    // The bed is made without building, so the image can be removed before Build runs. A missing
    // button strip makes Build return false.
    TableViewBed bed(1024, 738, false);
    std::filesystem::remove(bed.tree.GameFolder() / "Images" / "bt_outcard.png");
    EXPECT_FALSE(bed.Build());
    // Whatever was built goes with the view.
    EXPECT_NE(bed.view.GetButton(Button::QrCode), nullptr);
}

TEST(TableConstruction, AMissingSpriteIsNoFailure)
{
    TableViewBed bed(1024, 738, false);
    // The resource list is overwritten with an empty resources element. Build must still succeed,
    // so a sprite absent from the list is tolerated.
    std::ofstream(bed.tree.GameFolder() / "resources.xml") << "<?xml version=\"1.0\"?><resources/>\n";
    EXPECT_TRUE(bed.Build());
}

// The bids: every call below the best one so far is open; with 80 or below none is left.
struct CallRowCase {
    const char* name;
    // Passed as the first argument of ShowCallScoreButtons; 1 hides the row, as for another seat's
    // turn.
    std::uint8_t hide;
    // The best call so far. 200 is above every call, so all five are open.
    std::uint16_t best;
    bool shown;
    // One flag per call index. It is read only when the row is shown, which is why the hidden
    // cases leave it empty.
    std::vector<bool> enabled;
};

class CallScoreRow : public ::testing::TestWithParam<CallRowCase> {};

TEST_P(CallScoreRow, ShowsAndEnablesTheCallsBelowTheBest)
{
    const CallRowCase& c = GetParam();
    TableViewBed bed;
    CGameClientView& view = bed.view;
    // The row is first shown fully, so the second call must change a visible row rather than start
    // from a hidden one.
    view.ShowCallScoreButtons(0, 200);
    view.ShowCallScoreButtons(c.hide, c.best);
    for (int index = 0; index < CGameClientView::CallScoreButtonCount; ++index) {
        EXPECT_EQ(Shown(view.GetCallScoreButton(index)), c.shown) << index;
        if (c.shown) {
            EXPECT_EQ(view.GetCallScoreButton(index)->is_enabled(), c.enabled[index]) << index;
        }
    }
    // The pass button follows the row's visibility and is enabled whenever the row shows, whatever
    // the best call is.
    EXPECT_EQ(Shown(view.GetButton(Button::CallScorePass)), c.shown);
    if (c.shown) {
        EXPECT_TRUE(view.GetButton(Button::CallScorePass)->is_enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CallScoreRow,
    ::testing::Values(CallRowCase{"NoCallYet", 0, 200, true, {true, true, true, true, true}},
                      CallRowCase{"Best120", 0, 120, true, {false, true, true, true, true}},
                      CallRowCase{"Best100", 0, 100, true, {false, false, false, true, true}},
                      CallRowCase{"Best90", 0, 90, true, {false, false, false, false, true}},
                      CallRowCase{"Best80HidesAll", 0, 80, false, {}},
                      CallRowCase{"HiddenForAnotherBidder", 1, 200, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One operation with what it leaves on the table.
struct OperationCase {
    const char* name;
    std::function<void(CGameClientView&)> run;
    std::function<void(CGameClientView&)> check;
};

class TableOperations : public ::testing::TestWithParam<OperationCase> {};

TEST_P(TableOperations, LeaveTheWidgetsAndStateAsTheGameDialogExpects)
{
    TableViewBed bed;
    GetParam().run(bed.view);
    GetParam().check(bed.view);
}

// A four-card sample (two 0x11 and two 0x12) used to fill card rows, so that clearing them is
// visible.
const CardByte Trick[] = {0x11, 0x11, 0x12, 0x12};

INSTANTIATE_TEST_SUITE_P(
    Cases, TableOperations,
    ::testing::Values(
        OperationCase{"PassShowsTheMarkAndKeepsTheEarlierCall",
                      [](CGameClientView& v) {
                          // A pass after a call of 110 shows the pass mark but keeps 110 as the
                          // seat's recorded call.
                          v.SetUserCallScore(1, 110);
                          v.SetUserCallScore(1, 0);
                      },
                      [](CGameClientView& v) {
                          EXPECT_TRUE(Shown(v.GetSeatFlag(SeatFlag::CallScorePass, 1)));
                          EXPECT_EQ(v.GetUserCallScore(1), 110);
                      }},
        OperationCase{"NoneHidesThePassMark",
                      [](CGameClientView& v) {
                          v.SetUserCallScore(1, 0);
                          // 0xFFFF means no call: it hides the pass mark and is stored as the
                          // seat's call.
                          v.SetUserCallScore(1, 0xFFFF);
                      },
                      [](CGameClientView& v) {
                          EXPECT_FALSE(Shown(v.GetSeatFlag(SeatFlag::CallScorePass, 1)));
                          EXPECT_EQ(v.GetUserCallScore(1), 0xFFFF);
                      }},
        OperationCase{"NoSeatClearsEveryCallAndMark",
                      [](CGameClientView& v) {
                          v.SetUserCallScore(0, 100);
                          v.SetUserCallScore(3, 0);
                          // Seat 0xFFFF addresses no single seat. It resets every seat's call to
                          // 0xFFFF and hides every pass mark, undoing the two earlier calls.
                          v.SetUserCallScore(0xFFFF, 0);
                      },
                      [](CGameClientView& v) {
                          for (std::uint16_t seat = 0; seat < 4; ++seat) {
                              EXPECT_EQ(v.GetUserCallScore(seat), 0xFFFF);
                              EXPECT_FALSE(Shown(v.GetSeatFlag(SeatFlag::CallScorePass, seat)));
                          }
                      }},
        OperationCase{"SeatOutsideTheTableIsIgnored",
                      [](CGameClientView& v) {
                          // Seats 4, 5 and 7 lie outside the four seats. Each setter leaves its
                          // state alone: total 0, no banker (0xFFFF), no clock.
                          v.SetUserCallScore(4, 100);
                          v.SetUserCatchScore(7, 30);
                          v.SetBankerUser(5);
                          v.SetUserClock(4, 10, 0);
                      },
                      [](CGameClientView& v) {
                          EXPECT_EQ(v.GetCatchTotal(), 0);
                          EXPECT_EQ(v.GetBankerUser(), 0xFFFF);
                          EXPECT_FALSE(Shown(v.GetSeatClock()));
                      }},
        OperationCase{"CaughtPointsOfTheDefendersMakeTheTotal",
                      [](CGameClientView& v) {
                          // Banker at seat 0, so seats 1 and 3 defend. The total adds only their
                          // points, 20 + (15 + 10) = 45, and leaves out the banker's 40. Add
                          // accumulates where Set replaces.
                          v.SetBankerUser(0);
                          v.SetUserCatchScore(1, 20);
                          v.AddUserCatchScore(3, 15);
                          v.AddUserCatchScore(3, 10);
                          v.SetUserCatchScore(0, 40);
                      },
                      [](CGameClientView& v) {
                          EXPECT_EQ(v.GetUserCatchScore(0), 40);
                          EXPECT_EQ(v.GetUserCatchScore(3), 25);
                          EXPECT_EQ(v.GetCatchTotal(), 45);
                      }},
        OperationCase{"BottomBonusAddsToTheDefendersPoints",
                      [](CGameClientView& v) {
                          // Banker at seat 2: seat 1's 20 counts and the banker's 50 does not.
                          // With the bottom bonus, 20 + 25 × 4 = 120.
                          v.SetBankerUser(2);
                          v.SetUserCatchScore(1, 20);
                          v.SetUserCatchScore(2, 50);
                          v.AddBottomScore(25, 4);
                      },
                      [](CGameClientView& v) { EXPECT_EQ(v.GetCatchTotal(), 120); }},
        OperationCase{"BankerMarkStandsAtTheBankersSeat",
                      [](CGameClientView& v) { v.SetBankerUser(3); },
                      [](CGameClientView& v) {
                          // The banker mark's centre sits at the seat's FlagBanker point, rounded
                          // the same way the layout file rounds points.
                          EXPECT_TRUE(Shown(v.GetBankerFlag()));
                          EXPECT_EQ(Centre(*v.GetBankerFlag()),
                                    TableLayoutFile::Round(v.GetSeatPoint(SeatPoint::FlagBanker, 3)));
                      }},
        OperationCase{"NoBankerHidesTheMark",
                      [](CGameClientView& v) {
                          v.SetBankerUser(3);
                          v.SetBankerUser(0xFFFF);
                      },
                      [](CGameClientView& v) { EXPECT_FALSE(Shown(v.GetBankerFlag())); }},
        OperationCase{"OwnTrusteeSwapsTheTrusteeButtons",
                      [](CGameClientView& v) { v.SetUserTrustee(2, 1, 0); },
                      [](CGameClientView& v) {
                          // Trustee for seat 2, the own seat, with the third argument 0: the stop
                          // button replaces the trustee button, visible and enabled.
                          EXPECT_TRUE(Shown(v.GetButton(Button::StopTrustee)));
                          EXPECT_TRUE(v.GetButton(Button::StopTrustee)->is_enabled());
                          EXPECT_FALSE(Shown(v.GetButton(Button::Trustee)));
                      }},
        OperationCase{"OwnTrusteeEndedSwapsThemBack",
                      [](CGameClientView& v) {
                          v.SetUserTrustee(2, 1, 0);
                          v.SetUserTrustee(2, 0, 0);
                      },
                      [](CGameClientView& v) {
                          EXPECT_TRUE(Shown(v.GetButton(Button::Trustee)));
                          EXPECT_TRUE(v.GetButton(Button::Trustee)->is_enabled());
                          EXPECT_FALSE(Shown(v.GetButton(Button::StopTrustee)));
                      }},
        OperationCase{"WatchersTrusteeLeavesTheButtons",
                      [](CGameClientView& v) { v.SetUserTrustee(2, 1, 1); },
                      [](CGameClientView& v) {
                          // With the third argument 1 the same seat's trustee state leaves both
                          // trustee buttons hidden as built.
                          EXPECT_FALSE(Shown(v.GetButton(Button::StopTrustee)));
                          EXPECT_FALSE(Shown(v.GetButton(Button::Trustee)));
                      }},
        OperationCase{"SuitRowShowsWithItsMark",
                      [](CGameClientView& v) { v.ShowCallColorButtons(1); },
                      [](CGameClientView& v) {
                          // Showing the suit row also shows the call-trump mark beside it, and all
                          // four suit buttons.
                          EXPECT_TRUE(Shown(v.GetCallTrumpFlag()));
                          for (int index = 0; index < 4; ++index)
                              EXPECT_TRUE(Shown(v.GetCallColorButton(index)));
                      }},
        OperationCase{"ChangeTableHidesStartAndSignUp",
                      [](CGameClientView& v) {
                          // Start is forced visible so that the check can see
                          // ShowChangeTableButton hide it.
                          v.GetButton(Button::Start)->set_visible(true);
                          v.ShowSignNextMatchButton(1);
                          v.ShowChangeTableButton(1);
                      },
                      [](CGameClientView& v) {
                          EXPECT_TRUE(Shown(v.GetButton(Button::ChangeTable)));
                          EXPECT_FALSE(Shown(v.GetButton(Button::Start)));
                          EXPECT_FALSE(Shown(v.GetButton(Button::SignNextMatch)));
                      }},
        OperationCase{"SignUpHidesStartAndChangeTable",
                      [](CGameClientView& v) {
                          // The two buttons exclude each other: whichever is shown last is the one
                          // left visible.
                          v.ShowChangeTableButton(1);
                          v.ShowSignNextMatchButton(1);
                      },
                      [](CGameClientView& v) {
                          EXPECT_TRUE(Shown(v.GetButton(Button::SignNextMatch)));
                          EXPECT_FALSE(Shown(v.GetButton(Button::ChangeTable)));
                      }},
        OperationCase{"HideActionButtonsLeavesTheSeatButtons",
                      [](CGameClientView& v) {
                          // The bidding and suit rows are shown and the other action buttons
                          // forced visible, so that the hide has something to remove.
                          v.ShowCallScoreButtons(0, 200);
                          v.ShowCallColorButtons(1);
                          for (Button b : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal,
                                           Button::ChangeTable, Button::Trustee})
                              v.GetButton(b)->set_visible(true);
                          v.HideActionButtons();
                      },
                      [](CGameClientView& v) {
                          for (Button b : {Button::CallScorePass, Button::Start, Button::OutCard, Button::Prompt,
                                           Button::SendConceal, Button::ChangeTable})
                              EXPECT_FALSE(Shown(v.GetButton(b)));
                          EXPECT_FALSE(Shown(v.GetCallScoreButton(0)));
                          EXPECT_FALSE(Shown(v.GetCallColorButton(3)));
                          EXPECT_FALSE(Shown(v.GetCallTrumpFlag()));
                          // Trustee and voice survive HideActionButtons even though trustee was
                          // among those forced visible.
                          EXPECT_TRUE(Shown(v.GetButton(Button::Trustee)));
                          EXPECT_TRUE(Shown(v.GetButton(Button::Voice)));
                      }},
        OperationCase{"ScoreDataResetKeepsTheCards",
                      [](CGameClientView& v) {
                          v.SetBankerUser(1);
                          v.SetUserCatchScore(2, 30);
                          v.SetTrumpColor(2);
                          v.SetCallScore(1, 100);
                          v.SetUserCallScore(3, 90);
                          v.GetOutCards(0)->SetCardData(Trick, 4);
                          // ResetScoreData clears banker, points, trump colour (to 0xFF), the
                          // winning call and each seat's call, but leaves the played cards alone.
                          v.ResetScoreData();
                      },
                      [](CGameClientView& v) {
                          EXPECT_EQ(v.GetBankerUser(), 0xFFFF);
                          EXPECT_EQ(v.GetUserCatchScore(2), 0);
                          EXPECT_EQ(v.GetCatchTotal(), 0);
                          EXPECT_EQ(v.GetTrumpColor(), 0xFF);
                          EXPECT_EQ(v.GetCallScore(), 0xFFFF);
                          EXPECT_EQ(v.GetUserCallScore(3), 0xFFFF);
                          EXPECT_EQ(v.GetOutCards(0)->GetCardCount(), 4);
                      }},
        OperationCase{"ClearTableKeepsReadyMarksAndMatchWidgetsWhenAsked",
                      [](CGameClientView& v) {
                          // A ready user puts the ready flag on seat 1.
                          FakeUser ready(7, "r", US_READY);
                          v.SetUserStatus(1, &ready);
                          v.GetMatchClock()->ShowTimer(600);
                          v.GetOutCards(3)->SetCardData(Trick, 4);
                          v.GetHandCards(2)->SetCardData(Trick, 4);
                          v.SetUserCallScore(3, 0);
                          v.SetTrumpColor(1);
                          // With arguments (0, 1) the ready mark and the running match clock
                          // survive. The cards, pass marks and trump colour are cleared all the
                          // same.
                          v.ClearTable(0, 1);
                      },
                      [](CGameClientView& v) {
                          EXPECT_TRUE(Shown(v.GetSeatFlag(SeatFlag::Ready, 1)));
                          EXPECT_TRUE(Shown(v.GetMatchClock()));
                          EXPECT_EQ(v.GetOutCards(3)->GetCardCount(), 0);
                          EXPECT_EQ(v.GetHandCards(2)->GetCardCount(), 0);
                          EXPECT_FALSE(Shown(v.GetSeatFlag(SeatFlag::CallScorePass, 3)));
                          EXPECT_EQ(v.GetTrumpColor(), 0xFF);
                      }},
        OperationCase{"ClearTableHidesReadyMarksAndMatchWidgets",
                      [](CGameClientView& v) {
                          FakeUser ready(7, "r", US_READY);
                          v.SetUserStatus(1, &ready);
                          v.GetMatchClock()->ShowTimer(600);
                          v.ShowChangeTableButton(1);
                          // With arguments (1, 0) the ready mark, match clock and change-table
                          // button are all hidden.
                          v.ClearTable(1, 0);
                      },
                      [](CGameClientView& v) {
                          EXPECT_FALSE(Shown(v.GetSeatFlag(SeatFlag::Ready, 1)));
                          EXPECT_FALSE(Shown(v.GetMatchClock()));
                          EXPECT_FALSE(Shown(v.GetButton(Button::ChangeTable)));
                      }},
        // Without a kernel the room is an ordinary one: the table empties.
        OperationCase{"KernelResetInAnOrdinaryRoomEmptiesTheTable",
                      [](CGameClientView& v) {
                          v.SetBankerUser(0);
                          v.SetUserClock(1, 20, 0);
                          // A paused view with a running clock, a banker and cards in three rows,
                          // so that the reset has each kind of state to clear.
                          v.SetPaused(1);
                          v.GetOutCards(0)->SetCardData(Trick, 4);
                          v.GetHandCards(2)->SetCardData(Trick, 4);
                          v.GetConcealCards()->SetCardData(Trick, 4);
                          v.SetCallScore(0, 100);
                          v.ResetGameView();
                      },
                      [](CGameClientView& v) {
                          EXPECT_EQ(v.GetBankerUser(), 0xFFFF);
                          EXPECT_FALSE(Shown(v.GetBankerFlag()));
                          EXPECT_FALSE(Shown(v.GetSeatClock()));
                          EXPECT_EQ(v.GetClockSeat(), 0xFFFF);
                          EXPECT_FALSE(v.IsPaused());
                          EXPECT_EQ(v.GetOutCards(0)->GetCardCount(), 0);
                          EXPECT_EQ(v.GetHandCards(2)->GetCardCount(), 0);
                          EXPECT_EQ(v.GetConcealCards()->GetCardCount(), 0);
                          // The winning call is not the reset's to clear.
                          EXPECT_EQ(v.GetCallScore(), 100);
                      }},
        OperationCase{"ReadyPlayerClearsTheSeatsTrickAndCall",
                      [](CGameClientView& v) {
                          // A ready, offline user shows both flags. Setting a seat's status also
                          // empties that seat's played cards and resets its call to 0xFFFF.
                          FakeUser player(9, "p", US_READY | US_OFFLINE_FLAG);
                          v.GetOutCards(1)->SetCardData(Trick, 4);
                          v.SetUserCallScore(1, 100);
                          v.SetUserStatus(1, &player);
                      },
                      [](CGameClientView& v) {
                          EXPECT_TRUE(Shown(v.GetSeatFlag(SeatFlag::Ready, 1)));
                          EXPECT_TRUE(Shown(v.GetSeatFlag(SeatFlag::Offline, 1)));
                          EXPECT_EQ(v.GetOutCards(1)->GetCardCount(), 0);
                          EXPECT_EQ(v.GetUserCallScore(1), 0xFFFF);
                      }},
        OperationCase{"LeavingPlayerHidesTheSeatsMarks",
                      [](CGameClientView& v) {
                          FakeUser player(9, "p", US_READY | US_OFFLINE_FLAG);
                          v.SetUserStatus(1, &player);
                          // A null user means the seat is empty, so both of its marks hide.
                          v.SetUserStatus(1, nullptr);
                      },
                      [](CGameClientView& v) {
                          EXPECT_FALSE(Shown(v.GetSeatFlag(SeatFlag::Ready, 1)));
                          EXPECT_FALSE(Shown(v.GetSeatFlag(SeatFlag::Offline, 1)));
                      }},
        OperationCase{"SignalCardsKeepNineAtMost",
                      [](CGameClientView& v) {
                          // Eleven signal cards are given; only nine are kept for the seat.
                          const CardByte cards[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
                          v.SetSignalCards(2, cards);
                      },
                      [](CGameClientView& v) { EXPECT_EQ(v.GetSignalCards(2).size(), 9u); }},
        OperationCase{"AnimationsStartAgainAfterAStop",
                      [](CGameClientView& v) { v.StopAllAnimations(); },
                      [](CGameClientView& v) {
                          // Both start again after StopAllAnimations, and exactly one transient is
                          // counted after the two calls.
                          EXPECT_TRUE(v.PlayTractorAnimation(0));
                          EXPECT_TRUE(v.ShowFloatScore(1, 20));
                          EXPECT_EQ(v.GetTransientCount(), 1u);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableOperations, TheOwnHandHoldsThirtyThreeCardsInsideTheTable)
{
    TableViewBed bed;
    CLE_GameCard_SS* hand = bed.view.GetHandCards(2);
    std::vector<CardByte> cards;
    // Four colours times values 1 to 8 gives 32 cards, plus 0x5F, for 33 in all.
    for (CardByte colour : {0x10, 0x20, 0x30, 0x40})
        for (CardByte value = 1; value <= 8; ++value)
            cards.push_back(colour | value);
    cards.push_back(0x5F);
    hand->SetCardData(cards.data(), static_cast<unsigned short>(cards.size()));
    EXPECT_EQ(hand->GetCardCount(), 33);
    const CL_Rect box = hand->get_geometry();
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, bed.Root().get_width());
    EXPECT_LE(box.bottom, bed.Root().get_height());
    // 33 overlapped cards need at least 80 + 32 × 20 = 720 pixels, using the five-card rule above,
    // yet the row must stay inside the table.
    EXPECT_GE(box.get_width(), 80 + 32 * 20);
    EXPECT_EQ(Centre(*hand), TableLayoutFile::Round(bed.view.GetSeatPoint(SeatPoint::HandCard, 2)));
    // The last card shows whole: its face's right edge is white card, not the table.
    const QImage& frame = bed.Frame();
    // Pixels 3 pixels either side of the row's right edge must differ, so the last card is not
    // clipped into the table colour.
    EXPECT_NE(frame.pixel(box.right - 3, box.bottom - 20), frame.pixel(box.right + 3, box.bottom - 20));
}

// The seat clock as the game dialog hears it: each second with the count before it, then the
// time-out with 0 right after the 1; the clock hides.
TEST(TableOperations, SeatClockCountsDownToZeroOverTheLibraryClock)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    // Three seconds for seat 1. The third argument comes back unchanged as the last field of every
    // tick.
    view.SetUserClock(1, 3, 0xBEEF);
    EXPECT_EQ(view.GetClockSeat(), 1);
    EXPECT_TRUE(Shown(view.GetSeatClock()));
    EXPECT_EQ(Centre(*view.GetSeatClock()), TableLayoutFile::Round(view.GetSeatPoint(SeatPoint::Timer, 1)));
    std::vector<WindowMessage> heard;
    // 500 steps of 10 ms, 5 seconds in all. The library clock and the view's Update advance
    // together so that they stay in step.
    for (int tick = 0; tick < 500; ++tick) {
        bed.clock.advance(10);
        view.Update(10);
        for (const WindowMessage& message : bed.log.Take())
            heard.push_back(message);
    }
    const std::vector<WindowMessage> expected = {
        {WM_CLOCK_TICK, 3, 0xBEEF}, {WM_CLOCK_TICK, 2, 0xBEEF}, {WM_CLOCK_TICK, 1, 0xBEEF}, {WM_CLOCK_TICK, 0, 0xBEEF}};
    // One tick for each of 3, 2 and 1, then 0 as the time-out. Nothing follows it, even though two
    // more seconds run.
    EXPECT_EQ(heard, expected);
    EXPECT_FALSE(Shown(view.GetSeatClock()));
}

TEST(TableOperations, MatchClockReportsOnlyItsTimeOut)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    // The user data set on the clock is what the time-out carries as its last field.
    view.GetMatchClock()->SetUserData(5);
    view.GetMatchClock()->ShowTimer(2);
    for (int second = 0; second < 3; ++second) {
        bed.clock.advance(1000);
        view.Update(1000);
    }
    // Over three seconds of a two-second timer, only the single time-out is posted, with 0 as its
    // second field, and no per-second ticks.
    EXPECT_EQ(bed.log.Take(), (std::vector<WindowMessage>{{WM_MATCH_CLOCK_TIMEOUT, 0, 5}}));
}

struct SoundCase {
    const char* name;
    std::function<void(CGameClientView&)> play;
    std::vector<std::string> sounds;
};

class TableSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(TableSounds, NameTheSoundFromTheGameValues)
{
    TableViewBed bed;
    GetParam().play(bed.view);
    // The played names are compared in order, so a case expecting nothing fails if any sound at
    // all is named.
    EXPECT_EQ(bed.sounds.names, GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableSounds,
    ::testing::Values(SoundCase{"Call", [](CGameClientView& v) { v.PlayCallScoreSound(100); }, {"m_100/0/0"}},
                      SoundCase{"SingleTen", [](CGameClientView& v) { v.PlayCardSound(1, 0x1A); }, {"m_1a/0/0"}},
                      SoundCase{"PairOfBigJokers", [](CGameClientView& v) { v.PlayCardSound(2, 0x5F); }, {"m2_5f/0/0"}},
                      SoundCase{"PairOfSmallJokers", [](CGameClientView& v) { v.PlayCardSound(2, 0x5E); }, {"m2_5e/0/0"}},
                      SoundCase{"Tractor", [](CGameClientView& v) { v.PlayCardSound(5, 0x00); }, {"tractor/0/0"}},
                      SoundCase{"ColourPastTheJokers", [](CGameClientView& v) { v.PlayCardSound(1, 0x61); }, {}},
                      SoundCase{"ValueZero", [](CGameClientView& v) { v.PlayCardSound(1, 0x10); }, {}},
                      SoundCase{"TypesThreeAndFour",
                                [](CGameClientView& v) {
                                    v.PlayCardSound(3, 0x11);
                                    v.PlayCardSound(4, 0x11);
                                },
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every voice the table asks for, for every call the table sends (a pass and the five
// bids) and every single, pair and tractor of the two packs, is in the generated
// catalogue in both genders.
TEST(TableOperations, EveryVoiceTheTableAsksForIsInTheCatalogue)
{
    TableViewBed bed;
    // The six calls, the pass (0) and the five bids each give one id.
    for (std::uint16_t call : {0, 80, 90, 100, 110, 120})
        bed.view.PlayCallScoreSound(call);
    for (CardByte card : rules_test::TwoPacks()) {
        for (std::uint8_t type : {1, 2, 5})
            bed.view.PlayCardSound(type, card);
    }
    // The ids keep the part before the first slash, dropping the suffix. The set merges the two
    // packs' duplicate cards.
    std::set<std::string> ids;
    for (const std::string& played : bed.sounds.names)
        ids.insert(played.substr(0, played.find('/')));
    EXPECT_EQ(ids.count("m_0"), 1u);
    // 6 call ids, 54 distinct card bytes as singles and again as pairs, and one tractor id: 6 +
    // 108 + 1 = 115.
    EXPECT_EQ(ids.size(), 6u + 2u * 54u + 1u);

    BassSndManager catalogue;
    // The catalogue is loaded from the same game folder the bed built the table from.
    catalogue.Init((bed.tree.GameFolder() / "snd.xml").string());
    catalogue.LoadSndResource();
    for (const std::string& id : ids) {
        // Entries 1 and 2 of the returned lists must both be non-empty for every id.
        const BassSndManager::GenderLists lists = catalogue.FindSound(id, false);
        EXPECT_FALSE(lists[1].empty() || lists[2].empty()) << id;
    }
}

struct ClickCase {
    const char* name;
    std::function<CL_GUIComponent*(CGameClientView&)> target;
    WindowMessage message;
};

class TableClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(TableClicks, ButtonsPostTheirMessageToTheGameDialog)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    // The call and suit rows are shown first so that their buttons exist in a shown state for the
    // click cases.
    view.ShowCallScoreButtons(0, 200);
    view.ShowCallColorButtons(1);
    // Buttons that share a place never show together: only the clicked one shows here.
    CL_GUIComponent* button = GetParam().target(view);
    for (CL_GUIComponent* child : bed.Root().get_child_components())
        child->set_visible(child == button);
    // Forced enabled as well as visible, since a disabled button would post nothing and fail the
    // case.
    button->set_enabled(true);
    bed.Click(Centre(*button));
    EXPECT_EQ(bed.log.Take(), std::vector<WindowMessage>{GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableClicks,
    ::testing::Values(
        ClickCase{"PassIsACallOfZero", [](CGameClientView& v) { return v.GetButton(Button::CallScorePass); },
                  {WM_CALL_SCORE, 0, 0}},
        ClickCase{"Call110", [](CGameClientView& v) { return v.GetCallScoreButton(1); }, {WM_CALL_SCORE, 110, 0}},
        ClickCase{"Call80", [](CGameClientView& v) { return v.GetCallScoreButton(4); }, {WM_CALL_SCORE, 80, 0}},
        ClickCase{"ThirdSuitIsClubs", [](CGameClientView& v) { return v.GetCallColorButton(2); },
                  {WM_CALL_COLOR, 0x20, 0}},
        ClickCase{"Start", [](CGameClientView& v) { return v.GetButton(Button::Start); }, {WM_START_GAME, 0, 0}},
        ClickCase{"OutCard", [](CGameClientView& v) { return v.GetButton(Button::OutCard); }, {WM_OUT_CARD, 0, 0}},
        ClickCase{"Prompt", [](CGameClientView& v) { return v.GetButton(Button::Prompt); }, {WM_OUT_PROMPT, 0, 0}},
        ClickCase{"Trustee", [](CGameClientView& v) { return v.GetButton(Button::Trustee); }, {WM_TRUSTEE, 0, 0}},
        ClickCase{"ChangeTable", [](CGameClientView& v) { return v.GetButton(Button::ChangeTable); },
                  {WM_CHANGE_TABLE, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableClicks, AClickAScriptHandlesPostsNothing)
{
    TableViewBed bed;
    // The global click hook claims "StartBtn". When it returns true the button posts nothing to
    // the game dialog.
    CLE_ImageButton::FuncGlobalClicked().set([](const std::string& name) { return name == "StartBtn"; });
    bed.view.GetButton(Button::Start)->set_visible(true);
    bed.Click(Centre(*bed.view.GetButton(Button::Start)));
    // The hook is shared by every image button, so it is cleared before the check and does not
    // carry into later tests.
    CLE_ImageButton::FuncGlobalClicked().clear();
    EXPECT_TRUE(bed.log.Take().empty());
}

TEST(TableClicks, SelectingAnOwnCardPostsItsByte)
{
    TableViewBed bed;
    CLE_GameCard_SS* hand = bed.view.GetHandCards(2);
    const CardByte cards[] = {0x11, 0x25, 0x3C};
    hand->SetCardData(cards, 3);
    // The game dialog lets the own row answer the mouse when the player may choose.
    hand->SetPositively(true);
    const CL_Rect box = hand->get_geometry();
    // A point 10 pixels in from the right edge lands on the last card, index 2, which is only
    // fully shown at the right end of the overlap.
    bed.Click(CL_Point(box.right - 10, box.bottom - 20));
    const auto heard = bed.log.Take();
    ASSERT_FALSE(heard.empty());
    // Other messages may come first; the selection is the last, carrying the card byte and 1.
    EXPECT_EQ(heard.back(), (WindowMessage{WM_HAND_SELECT, hand->GetCard(2), 1}));
}

// A release over another occupied seat's face opens its menu; every other release goes to
// the game dialog, which reads the event while it is alive.
TEST(TableInput, ReleasesOverOccupiedSeatsOpenTheSeatMenuAndTheRestReachTheDialog)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    FakeUser across(501, "across");
    FakeUser own(502, "own");
    view.SetUserItem(0, &across);
    view.SetUserItem(2, &own);
    const CL_Rect acrossFace = view.GetSeatFaceRect(0);
    const CL_Point onAcross(acrossFace.left + 5, acrossFace.top + 5);
    // The point must reach the root itself, with no child over the seat face, or the release would
    // never reach the seat-menu logic.
    ASSERT_EQ(bed.Root().get_component_at(onAcross), &bed.Root());
    bed.Pointer(CL_InputEvent::released, onAcross, CL_MOUSE_RIGHT);
    EXPECT_TRUE(view.GetSeatMenu()->is_open());
    // The menu remembers the user id of the seat it was opened on. The release that opens it posts
    // nothing.
    EXPECT_EQ(view.GetSeatMenuTarget(), 501u);
    EXPECT_TRUE(bed.log.Take().empty());
    // Closed here so that the later is_open check reflects only the release on the empty seat.
    view.GetSeatMenu()->close();

    const CL_Rect emptyFace = view.GetSeatFaceRect(1);
    const CL_Point onEmpty(emptyFace.left + 5, emptyFace.top + 5);
    ASSERT_EQ(bed.Root().get_component_at(onEmpty), &bed.Root());
    bed.Pointer(CL_InputEvent::released, onEmpty, CL_MOUSE_RIGHT);
    EXPECT_FALSE(view.GetSeatMenu()->is_open());
    // A release on an empty seat resets the menu's target to 0 and is passed on as one
    // input-released message whose second field holds the mouse button.
    EXPECT_EQ(view.GetSeatMenuTarget(), 0u);
    const auto heard = bed.log.Take();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].code, WM_TABLE_INPUT_RELEASED);
    EXPECT_EQ(heard[0].wParam, static_cast<std::uintptr_t>(CL_MOUSE_RIGHT));
}

TEST(TableInput, WithoutTheMainWindowNothingIsSent)
{
    TableViewBed bed;
    // With no message target, both menu commands and direct PostCommand calls are dropped.
    bed.view.SetMessageTarget(nullptr);
    bed.view.OnSeatMenuCall();
    bed.view.PostCommand(WM_START_GAME);
    EXPECT_TRUE(bed.log.Take().empty());
}

TEST(TableInput, ADoubleClickOnTheTableLowersTheOwnCards)
{
    TableViewBed bed;
    CLE_GameCard_SS* hand = bed.view.GetHandCards(2);
    const CardByte cards[] = {0x11, 0x25, 0x3C};
    hand->SetCardData(cards, 3);
    // All three cards are raised before the double click, so a shoot count of 0 means the double
    // click lowered them.
    hand->ShootAllCard(true);
    bed.Pointer(CL_InputEvent::doubleclick, CL_Point(500, 300));
    EXPECT_EQ(hand->GetShootCount(), 0);
}

} // namespace
