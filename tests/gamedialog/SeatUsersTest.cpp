#include "tests/gamedialog/HandFixture.h"

#include "interfaces/IMatchUserItem.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "widgets/CLE_ImageFlag.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>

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

// A table mate's seat shows the avatar show's picture of his face value, or his own picture
// unless the room hides his values from the others; leaving empties it.
TEST_F(SeatUsersTest, AnEnteringPlayerBringsHisAvatarToTheSeat)
{
    // The own picture of user 503 is smaller than the seat's 91 x 138 looks.
    const std::filesystem::path own = tree.PlatformFolder() / "GameAvatar" / "User";
    std::filesystem::create_directories(own);
    ASSERT_TRUE(QImage(20, 30, QImage::Format_ARGB32).save(QString::fromStdString((own / "503.png").string())));
    struct Case {
        const char* name;
        std::uint32_t roomRule;
        std::int32_t member;
        std::uint32_t userId;
        std::uint32_t faceValue;
        int width;
        int height;
    };
    for (const Case c : {Case{"a look", 0, MEMBER_ORDER_NONE, 501, 7, 91, 138},
                         Case{"own picture", 0, MEMBER_ORDER_NONE, 503, 7, 20, 30},
                         Case{"hidden values", SERVER_RULE_HIDE_USER_VALUES, MEMBER_ORDER_NONE, 503, 7, 91, 138},
                         Case{"hidden values, privileged", SERVER_RULE_HIDE_USER_VALUES, MEMBER_ORDER_PRIVILEGED, 503,
                              7, 20, 30},
                         Case{"no look of its own", 0, MEMBER_ORDER_NONE, 501, 40, 91, 138}}) {
        SCOPED_TRACE(c.name);
        ServerAttribute room = dialog->GetServerAttribute();
        room.dwServerRule = c.roomRule;
        feed->SetServerAttribute(room);
        Scene(0);
        KernelUserSetup setup;
        setup.userId = c.userId;
        setup.nickname = "电脑丙";
        setup.tableId = dialog->GetUserItemByChair(OwnChair)->GetTableID();
        setup.chair = 3;
        setup.faceId = c.faceValue;
        setup.memberOrder = c.member;
        setup.status = US_READY;
        feed->AddUser(setup);
        Settle();
        const CL_Image& avatar = dialog->GetView().GetUserAvatar(dialog->ChairToViewSeat(3));
        ASSERT_FALSE(avatar.is_null());
        EXPECT_EQ(avatar.get_width(), c.width);
        EXPECT_EQ(avatar.get_height(), c.height);
        feed->RemoveUser(c.userId);
        Settle();
        EXPECT_TRUE(dialog->GetView().GetUserAvatar(dialog->ChairToViewSeat(3)).is_null());
    }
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

// The table's flags as the server sends them, before the first scene: keep-seat, then
// manual start.
void TableFlags(IKernelTestFeed& feed, std::uint8_t keepSeat)
{
    const Bytes flags = Body().Byte(keepSeat).Byte(1);
    feed.QueueSocketMessage(100, SUB_S_TABLE_FLAGS, flags.data(), static_cast<std::uint16_t>(flags.size()));
}

// Leaving a running hand: at a table that keeps seats the seat stays, marked, with the
// player's name painted, until the settlement; elsewhere it empties at once; between hands
// it always empties at once.
struct LeaveCase {
    const char* name;
    std::uint8_t keepSeat;
    bool handRunning;
    bool keptUntilSettlement;
};

void PrintTo(const LeaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class SeatLeaveTest : public SeatUsersTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(SeatLeaveTest, APlayerWhoLeavesARunningHandKeepsTheSeatOnlyWhereTheTableKeepsSeats)
{
    using Look = CGameClientView::SeatLook;
    const LeaveCase& c = GetParam();
    TableFlags(*feed, c.keepSeat);
    Scene(0);
    Seat(0, "电脑甲", US_PLAYING);
    if (c.handRunning)
        StartAndDeal();
    feed->RemoveUser(500);
    Settle();
    const std::uint16_t seat = dialog->ChairToViewSeat(0);
    EXPECT_EQ(FlagShown(SeatFlag::Escape, 0), c.keptUntilSettlement);
    EXPECT_EQ(SeatName(0), c.keptUntilSettlement ? "电脑甲" : "");
    EXPECT_EQ(dialog->GetView().GetSeatLook(seat), c.keptUntilSettlement ? Look::KeptName : Look::Empty);
    if (c.handRunning)
        Receive(ServerGameEnd{.endKind = GameEndKind::Dismissed});
    EXPECT_FALSE(FlagShown(SeatFlag::Escape, 0));
    EXPECT_EQ(SeatName(0), "");
    EXPECT_EQ(dialog->GetView().GetSeatLook(seat), Look::Empty);
}

INSTANTIATE_TEST_SUITE_P(Tables, SeatLeaveTest,
                         testing::Values(LeaveCase{"KeepsSeatsHandRunning", 1, true, true},
                                         LeaveCase{"KeepsSeatsNoHand", 1, false, false},
                                         LeaveCase{"NoKeptSeatsHandRunning", 0, true, false}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// A hand that ended unseen (the client came back to a free table) leaves the seats its
// leavers kept: the next hand's start empties them.
TEST_F(SeatUsersTest, ANewHandEmptiesTheSeatsStillKeptFromAHandThatEndedUnseen)
{
    TableFlags(*feed, 1);
    Scene(0);
    Seat(0, "电脑甲", US_PLAYING);
    StartAndDeal();
    feed->RemoveUser(500);
    Settle();
    const std::uint16_t seat = dialog->ChairToViewSeat(0);
    ASSERT_EQ(dialog->GetView().GetSeatLook(seat), CGameClientView::SeatLook::KeptName);
    Scene(0);
    EXPECT_EQ(SeatName(0), "电脑甲");
    dialog->OnStartGame();
    EXPECT_EQ(SeatName(0), "");
    EXPECT_FALSE(FlagShown(SeatFlag::Escape, 0));
    EXPECT_EQ(dialog->GetView().GetSeatLook(seat), CGameClientView::SeatLook::Empty);
}

} // namespace
