/*
 * Drives the client at the table its kernel hosts, with auto-play turned off so the hands wait and
 * gifts can be given between them. The fixture opens the seat menu by feeding a right-button
 * release over a chair's face to the view, then calls one of the view's seat-menu handlers through
 * a member pointer. The test reads back the prop manager's owned counts, the prop bar's common
 * list, the chat text, the sounds played and the gift animation. Counts carry from one gift to the
 * next, so the test's steps depend on their order.
 */
#include "app/CGlobalOption.h"
#include "cl/CL_InputEvent.h"
#include "cl/CL_PopupMenu.h"
#include "panels/CChatView.h"
#include "panels/CPropManager.h"
#include "panels/CPropertyDlg.h"
#include "tests/gamedialog/GameDialogFixture.h"
#include "tests/gamedialog/LocalTableEnvironment.h"
#include "view/GiftAnimations.h"
#include "widgets/CLE_AniFrame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The client at the table its kernel hosts, the hands waiting for the local user's start:
// the table's prop service gives the four gifts, and gifts go from the seat menu to the
// computer players.
class LocalTablePropsTest : public StartedClientTest<OpenGameDlg> {
protected:
    void SetUp() override
    {
        UseLocalTable(11);
        // UseLocalTable turns auto-play on; unsetting it right after keeps the local user from
        // playing on his own, while the fixed seed 11 still holds the shuffle.
        unsetenv("MARDLE_AUTOPLAY");
    }

    void TearDown() override
    {
        // The client is torn down first, while the local-table settings still hold; only then does
        // LeaveLocalTable restore the feed-only kernel the other tests expect.
        StartedClientTest<OpenGameDlg>::TearDown();
        LeaveLocalTable();
    }

    std::uint32_t Owned(std::uint32_t propId) const
    {
        const UserPropInfo* owned = g_GlobalOption.GetPropManager().FindUserProp(propId);
        // A null lookup reads as zero owned, so a prop the manager no longer finds counts the same
        // as one used up.
        return owned != nullptr ? owned->OwnedCount() : 0;
    }

    // Opens the seat menu over the chair's face, as a right click there does, and picks a
    // gift from it.
    void GiveFromSeatMenu(std::uint16_t chair, void (CGameClientView::*gift)())
    {
        CGameClientView& view = dialog->GetView();
        // The chair is turned into its view seat first, because the view lays out the faces by
        // seat.
        const CL_Rect face = view.GetSeatFaceRect(dialog->ChairToViewSeat(chair));
        CL_InputEvent release;
        release.device = CL_InputEvent::pointer;
        release.type = CL_InputEvent::released;
        release.id = CL_MOUSE_RIGHT;
        // Five pixels in from the face's top-left corner.
        release.mouse_pos = CL_Point(face.left + 5, face.top + 5);
        view.OnTableInputReleased(release);
        // A fatal assertion here only returns from this helper; the test body goes on after it.
        ASSERT_TRUE(view.GetSeatMenu()->is_open());
        (view.*gift)();
        // Closing the menu and settling lets the gift's chat line, sound and new prop count arrive
        // before the caller looks.
        view.GetSeatMenu()->close();
        Settle();
    }

    std::string Chat() const { return dialog->GetFacePanel()->GetChatViewControl()->toPlainText().toStdString(); }
};

TEST_F(LocalTablePropsTest, GiftsFromTheSeatMenuPlayBetweenTheSeatsAndCountDownInTheBar)
{
    Start();
    CPropertyDlg* bar = dialog->GetFacePanel()->GetPropBar();
    ASSERT_NE(bar, nullptr);
    // The starting counts the table's prop service hands out, 3, 5, 4 and 2 of props 1001 to 1004;
    // every later check counts down from these.
    EXPECT_THAT(bar->GetCommonProps(), ElementsAre(1001u, 1002u, 1003u, 1004u));
    EXPECT_EQ(Owned(1001), 3u);
    EXPECT_EQ(Owned(1002), 5u);
    EXPECT_EQ(Owned(1003), 4u);
    EXPECT_EQ(Owned(1004), 2u);
    ASSERT_NE(g_GlobalOption.GetPropManager().FindPropInfo(1002), nullptr);
    EXPECT_EQ(g_GlobalOption.GetPropManager().FindPropInfo(1002)->GetName(), "鲜花");

    const std::uint16_t own = dialog->GetMeChairID();
    // The next chair round the four-seat table, never the local user's own: chair 3 wraps to 0.
    const std::uint16_t target = static_cast<std::uint16_t>((own + 1) % 4);
    IClientUserItem* receiver = dialog->GetUserItemByChair(target);
    IClientUserItem* me = dialog->GetUserItemByChair(own);
    ASSERT_NE(receiver, nullptr);
    // The chat line's opening, naming giver and receiver; each gift is matched by this plus its
    // own ending.
    const std::string between = std::string("用户 [") + me->GetNickName() + "] 向用户 [" + receiver->GetNickName() + "] ";

    GiveFromSeatMenu(target, &CGameClientView::OnSeatMenuFlower);
    EXPECT_EQ(dialog->GetView().GetSeatMenuTarget(), receiver->GetUserID());
    // One flower spends one of prop 1002: 5 becomes 4.
    EXPECT_EQ(Owned(1002), 4u);
    EXPECT_THAT(Chat(), HasSubstr(between + "献了束鲜花"));
    EXPECT_THAT(dialog->sounds, ElementsAre("Flower.wav"));
    ASSERT_NE(dialog->GetView().GetGiftAnimations(), nullptr);
    EXPECT_TRUE(dialog->GetView().GetGiftAnimations()->Get(GiftAnimations::Kind::Flower)->is_visible());

    GiveFromSeatMenu(target, &CGameClientView::OnSeatMenuLove);
    GiveFromSeatMenu(target, &CGameClientView::OnSeatMenuLove);
    // Two loves spend both of prop 1004's 2, and a prop at zero leaves the bar's common list.
    EXPECT_EQ(Owned(1004), 0u);
    EXPECT_THAT(bar->GetCommonProps(), ElementsAre(1001u, 1002u, 1003u)) << "love used up";
    EXPECT_THAT(Chat(), HasSubstr(between + "献爱心"));

    GiveFromSeatMenu(target, &CGameClientView::OnSeatMenuLove);
    // A third love with none left brings up the message box instead, and no sound is played, so
    // the sound list still holds only the three gifts given.
    EXPECT_THAT(app.boxTexts, ElementsAre("您没有该道具,是否转到大厅商城购买"));
    EXPECT_THAT(dialog->sounds, ElementsAre("Flower.wav", "Love.wav", "Love.wav"));
}

} // namespace
