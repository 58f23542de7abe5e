#include "tests/gamedialog/HandFixture.h"

#include "interfaces/IMatchUserItem.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "widgets/CLE_ImageFlag.h"

#include <gtest/gtest.h>

namespace {

using SeatFlag = CGameClientView::SeatFlag;

// Users entering and leaving the own table, as the kernel reports them to chair 1.
class SeatUsersTest : public HandTest {
protected:
    IClientUserItem* Seat(std::uint16_t chair, const char* name, std::uint8_t status = US_READY)
    {
        KernelUserSetup setup;
        setup.userId = 500 + chair;
        setup.nickname = name;
        setup.tableId = dialog->GetUserItemByChair(OwnChair)->GetTableID();
        setup.chair = chair;
        setup.status = status;
        IClientUserItem* user = feed->AddUser(setup);
        Settle();
        return user;
    }

    bool FlagShown(SeatFlag flag, std::uint16_t chair)
    {
        const CLE_ImageFlag* widget = dialog->GetView().GetSeatFlag(flag, dialog->ChairToViewSeat(chair));
        return widget != nullptr && widget->is_visible();
    }

    std::string SeatName(std::uint16_t chair) { return dialog->GetView().GetKeptName(dialog->ChairToViewSeat(chair)); }
};

TEST_F(SeatUsersTest, AnEnteringPlayerTakesTheSeatWithNameAndReadyFlag)
{
    Scene(0);
    Seat(3, "电脑丙");
    EXPECT_EQ(SeatName(3), "电脑丙");
    EXPECT_TRUE(FlagShown(SeatFlag::Ready, 3));
    feed->RemoveUser(503);
    Settle();
    EXPECT_EQ(SeatName(3), "");
    EXPECT_FALSE(FlagShown(SeatFlag::Ready, 3));
}

// The match band follows the own player's match record from his entering on; another
// player's entering changes nothing.
TEST_F(SeatUsersTest, TheOwnUserEnteringGivesTheMatchBandHisMatchRecord)
{
    const CLE_MatchInfoPrompt* band = dialog->GetView().GetMatchInfoPrompt();
    ASSERT_NE(band, nullptr);
    void* match = nullptr;
    ASSERT_GE(dialog->GetUserItemByChair(OwnChair)->QueryInterface(IID_IMatchUserItem, &match), 0);
    EXPECT_EQ(band->GetMatchUser(), match);
    Seat(3, "电脑丙");
    EXPECT_EQ(band->GetMatchUser(), match);
}

// Leaving a running hand: at a table that keeps seats the seat stays, marked, until the
// settlement; elsewhere it empties at once; between hands it always empties at once.
TEST_F(SeatUsersTest, APlayerWhoLeavesARunningHandKeepsTheSeatOnlyWhereTheTableKeepsSeats)
{
    struct Case {
        const char* name;
        bool keepSeat;
        bool handRunning;
        bool keptUntilSettlement;
    };
    for (const Case c : {Case{"keeps seats, hand running", true, true, true},
                         Case{"keeps seats, no hand", true, false, false},
                         Case{"no kept seats, hand running", false, true, false}}) {
        SCOPED_TRACE(c.name);
        Scene(0);
        // The table flags come before the first scene only.
        dialog->State().keepSeat = c.keepSeat;
        Seat(0, "电脑甲", US_PLAYING);
        if (c.handRunning)
            StartAndDeal();
        feed->RemoveUser(500);
        Settle();
        EXPECT_EQ(FlagShown(SeatFlag::Escape, 0), c.keptUntilSettlement);
        EXPECT_EQ(SeatName(0), c.keptUntilSettlement ? "电脑甲" : "");
        if (c.handRunning)
            Receive(ServerGameEnd{.endKind = GameEndKind::Dismissed});
        EXPECT_FALSE(FlagShown(SeatFlag::Escape, 0));
        EXPECT_EQ(SeatName(0), "");
    }
}

} // namespace
