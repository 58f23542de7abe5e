/*
 * Builds a TableViewBed at chosen main window sizes and checks where CGameClientView places its
 * button rows, card rows, seat clock, faces and panels. Expected positions come from the view's
 * own layout points, rounded by TableLayoutFile::Round, and are compared with widget centres or
 * edges. Parameterised cases cover which layout file, card size and stop-trustee strip a size and
 * the review mode pick, including sizes one pixel short of the big size. Other tests resize back
 * and forth or toggle the replay layout, and the last suite lays out a full trick and requires
 * that no part leaves the table or overlaps another.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cl/CL_Image.h"
#include "tests/tableview/TableViewBed.h"
#include "view/TableFiles.h"
#include "view/TableLayoutFile.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_Timer.h"
#include "widgets/CLE_TimerEx.h"

using namespace tableview_test;
using Button = CGameClientView::Button;
using SeatPoint = CGameClientView::SeatPoint;

namespace {

// Rounds the same way the view's placement is compared, so expectations line up with widget
// pixels.
CL_Point Pixels(const CL_Pointf& point)
{
    return TableLayoutFile::Round(point);
}

// Builds count copies of one card byte, since these tests look only at row sizes and places.
std::vector<CardByte> Cards(std::size_t count, CardByte card)
{
    return std::vector<CardByte>(count, card);
}

TEST(TableLayout, OnlyTheFirstButtonOfEachRowTakesItsPlaceFromTheFile)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    // Both rows are shown first, so their buttons have been placed before their geometry is read.
    view.ShowCallScoreButtons(0, 200);
    view.ShowCallColorButtons(1);
    TableLayoutFile file;
    ASSERT_TRUE(file.Load(CL_System::resolve_file(table_files::LayoutNormal).string()));
    const int width = bed.Root().get_width();
    const int height = bed.Root().get_height();
    // The own base points are read from the file root at the root's size and passed to every
    // GetLayoutPoint call.
    const auto own = TableLayoutFile::ReadOwnBasePoints(file.Root(), width, height);
    const CL_Point first = Pixels(view.GetLayoutPoint(file.Root(), "CallScoreBtn", width, height, own));
    const CL_Point suit = Pixels(view.GetLayoutPoint(file.Root(), "CallColorBtn", width, height, own));

    const int callWidth = view.GetCallScoreButton(0)->get_width();
    // Each score button's centre steps by the button width plus 5 from the first one, so the file
    // fixes only button 0. With 40-pixel buttons, button 2 is centred 90 pixels right of button 0.
    for (int index = 0; index < CGameClientView::CallScoreButtonCount; ++index)
        EXPECT_EQ(Centre(*view.GetCallScoreButton(index)), first + CL_Point(index * (callWidth + 5), 0)) << index;
    // The gap between neighbours must be exactly 5 pixels, measured from one button's right edge
    // to the next one's left edge.
    for (int index = 1; index < CGameClientView::CallScoreButtonCount; ++index)
        EXPECT_EQ(view.GetCallScoreButton(index)->get_geometry().left - view.GetCallScoreButton(index - 1)->get_geometry().right,
                  5);
    // Colour buttons touch with no gap between them.
    for (int index = 1; index < CGameClientView::CallColorButtonCount; ++index)
        EXPECT_EQ(view.GetCallColorButton(index)->get_geometry().left, view.GetCallColorButton(index - 1)->get_geometry().right);
    EXPECT_EQ(Centre(*view.GetCallColorButton(0)), suit);
    const CLE_ImageFlag* mark = view.GetCallTrumpFlag();
    const CL_Size cell = mark->get_size();
    // The trump flag is centred 10 pixels right of the first colour button's centre, so its
    // top-left corner is that point minus half the flag's size.
    EXPECT_EQ(mark->get_geometry().get_top_left(), suit + CL_Point(10, 0) - CL_Point(cell.width / 2, cell.height / 2));
}

// One case gives the review mode and main window size, then the layout file, card size and
// stop-trustee strip expected for them.
struct ChoiceCase {
    const char* name;
    bool review;
    int width;
    int height;
    const char* file;
    CL_Size card;
    const char* stopTrusteeStrip;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const ChoiceCase& choice, std::ostream* os)
{
    *os << choice.name;
}

class LayoutChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LayoutChoice, FileAndCardSheetFollowTheMainWindowsOuterSize)
{
    const ChoiceCase& c = GetParam();
    // The review mode is created before the bed is built, so the bed's first layout already sees
    // it.
    ReviewMode review(c.review);
    TableViewBed bed(c.width, c.height);
    CGameClientView& view = bed.view;
    EXPECT_EQ(view.GetLayoutFile(), c.file);
    for (std::uint16_t seat = 0; seat < CGameClientView::SeatCount; ++seat) {
        EXPECT_EQ(view.GetHandCards(seat)->GetCardSize(), c.card);
        EXPECT_EQ(view.GetOutCards(seat)->GetCardSize(), c.card);
    }
    EXPECT_EQ(view.GetConcealCards()->GetCardSize(), c.card);
    const QImage strip = bed.Picture(c.stopTrusteeStrip);
    // The stop-trustee button is a third of its strip's width and takes the strip's full height.
    EXPECT_EQ(view.GetButton(Button::StopTrustee)->get_size(), CL_Size(strip.width() / 3, strip.height()));
}

// The big layout needs both sides: 1440 by 838 is big, while 1439 wide or 837 high stays normal.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutChoice,
    ::testing::Values(
        ChoiceCase{"Normal", false, 1024, 738, table_files::LayoutNormal, {80, 105}, table_files::StopTrusteeStrip},
        ChoiceCase{"Big", false, 1440, 838, table_files::LayoutBig, {119, 159}, table_files::StopTrusteeStripBig},
        ChoiceCase{"OnePixelTooNarrow", false, 1439, 900, table_files::LayoutNormal, {80, 105},
                   table_files::StopTrusteeStrip},
        ChoiceCase{"OnePixelTooLow", false, 1600, 837, table_files::LayoutNormal, {80, 105},
                   table_files::StopTrusteeStrip},
        ChoiceCase{"ReplayNormal", true, 1024, 738, table_files::LayoutReview, {80, 105}, table_files::StopTrusteeStrip},
        // The replay layout holds four open hands: it keeps the normal cards at the big size
        // (the stop-trustee strip still follows the size).
        ChoiceCase{"ReplayBig", true, 1440, 838, table_files::LayoutReview, {80, 105},
                   table_files::StopTrusteeStripBig}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableLayout, CrossingTheBigSizeSwitchesFileCardsAndSpacingBothWays)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    // With 4 cards the row is one card wide plus three steps, 22 pixels each at normal and 32 at
    // big, and the card height plus the lift.
    const auto cards = Cards(4, 0x11);
    view.GetOutCards(0)->SetCardData(cards.data(), 4);
    const int lift = view.GetOutCards(0)->GetShootAltitude();
    EXPECT_EQ(view.GetOutCards(0)->get_size(), CL_Size(80 + 3 * 22, 105 + lift));
    // Reaching the big size swaps the file and the card sizes, and also the hand and conceal
    // spacing checked below.
    bed.ResizeMainWindow(1440, 838);
    EXPECT_TRUE(view.IsBigLayout());
    EXPECT_EQ(view.GetLayoutFile(), table_files::LayoutBig);
    EXPECT_EQ(view.GetOutCards(0)->get_size(), CL_Size(119 + 3 * 32, 159 + lift));
    EXPECT_EQ(view.GetHandCards(2)->GetCardHSpace(), 30);
    EXPECT_EQ(view.GetHandCards(2)->GetShootAltitude(), 30);
    bed.ResizeMainWindow(1024, 738);
    EXPECT_FALSE(view.IsBigLayout());
    EXPECT_EQ(view.GetOutCards(0)->get_size(), CL_Size(80 + 3 * 22, 105 + lift));
    // Back at the normal size, the vertical hand spacing is 40 and the conceal spacing is 20.
    EXPECT_EQ(view.GetHandCards(2)->GetCardVSpace(), 40);
    EXPECT_EQ(view.GetConcealCards()->GetCardHSpace(), 20);
}

// A replay shown in play at the big size takes the replay layout with the normal cards, and
// gives the big ones back with the play layout.
TEST(TableLayout, AReplayShownInPlayKeepsTheNormalCardsAtTheBigSize)
{
    // The bed starts at the big size, so the big cards are in place before the replay layout is
    // asked for.
    TableViewBed bed(TableViewBed::BigWidth, TableViewBed::BigHeight);
    CGameClientView& view = bed.view;
    ASSERT_EQ(view.GetHandCards(2)->GetCardSize(), CL_Size(119, 159));
    view.SetReplayLayout(true);
    // The new height stays in the big range, so only the replay flag differs between this layout
    // and the first one.
    bed.ResizeMainWindow(TableViewBed::BigWidth, TableViewBed::BigHeight + 2);
    EXPECT_EQ(view.GetLayoutFile(), table_files::LayoutReview);
    for (std::uint16_t seat = 0; seat < CGameClientView::SeatCount; ++seat)
        EXPECT_EQ(view.GetHandCards(seat)->GetCardSize(), CL_Size(80, 105)) << seat;
    // Seat 1's hand is limited to 160 pixels wide in the replay layout.
    EXPECT_EQ(view.GetHandCards(1)->GetMaxWidth(), 160u);
    view.SetReplayLayout(false);
    bed.ResizeMainWindow(TableViewBed::BigWidth, TableViewBed::BigHeight);
    EXPECT_EQ(view.GetLayoutFile(), table_files::LayoutBig);
    EXPECT_EQ(view.GetHandCards(2)->GetCardSize(), CL_Size(119, 159));
    EXPECT_EQ(view.GetConcealCards()->GetCardSize(), CL_Size(119, 159));
}

TEST(TableLayout, WithoutAClockSeatTheClockStandsAtSeatZero)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    // With no clock seat, the clock is centred on seat 0's timer point.
    EXPECT_EQ(view.GetClockSeat(), CGameClientView::NoSeat);
    EXPECT_EQ(Centre(*view.GetSeatClock()), Pixels(view.GetSeatPoint(SeatPoint::Timer, 0)));
    view.SetUserClock(3, 10, 0);
    bed.ResizeMainWindow(1100, 760);
    // After the resize, the clock is centred on seat 3's timer point.
    EXPECT_EQ(Centre(*view.GetSeatClock()), Pixels(view.GetSeatPoint(SeatPoint::Timer, 3)));
}

TEST(TableLayout, SeatFacesAreTheAvatarBoxesAroundTheFacePoints)
{
    TableViewBed bed;
    for (std::uint16_t seat = 0; seat < CGameClientView::SeatCount; ++seat) {
        const CL_Point face = Pixels(bed.view.GetSeatPoint(SeatPoint::UserFace, seat));
        // The face box is 91 pixels wide and 138 high, running from 45 left to 46 right of the
        // face point and 69 above and below it.
        EXPECT_EQ(bed.view.GetSeatFaceRect(seat), CL_Rect(face.x - 45, face.y - 69, face.x + 46, face.y + 69));
    }
}

// The side seats' rows grow away from the table's edge: seat 1's from its point's x to the
// right, seat 3's from its point's x to the left; both centred vertically on the point.
TEST(TableLayout, CardRowsStayAtTheirPointsWhenTheyChangeSize)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    // Three row lengths check that placement follows the size each time the card data changes.
    for (std::size_t count : {1u, 4u, 9u}) {
        const auto cards = Cards(count, 0x21);
        for (std::uint16_t seat = 0; seat < CGameClientView::SeatCount; ++seat)
            view.GetOutCards(seat)->SetCardData(cards.data(), static_cast<unsigned short>(count));
        view.GetConcealCards()->SetCardData(cards.data(), static_cast<unsigned short>(count));
        const CL_Rect left = view.GetOutCards(1)->get_geometry();
        const CL_Rect right = view.GetOutCards(3)->get_geometry();
        const CL_Point leftPoint = Pixels(view.GetSeatPoint(SeatPoint::OutCard, 1));
        const CL_Point rightPoint = Pixels(view.GetSeatPoint(SeatPoint::OutCard, 3));
        EXPECT_EQ(left.left, leftPoint.x) << count;
        // Integer halving makes the top of an odd-height row the point minus the rounded-down half
        // height.
        EXPECT_EQ(left.top, leftPoint.y - left.get_height() / 2) << count;
        EXPECT_EQ(right.right, rightPoint.x) << count;
        EXPECT_EQ(Centre(*view.GetOutCards(0)), Pixels(view.GetSeatPoint(SeatPoint::OutCard, 0))) << count;
        EXPECT_EQ(Centre(*view.GetOutCards(2)), Pixels(view.GetSeatPoint(SeatPoint::OutCard, 2))) << count;
        EXPECT_EQ(Centre(*view.GetConcealCards()), Pixels(view.GetTablePoint(CGameClientView::TablePoint::ConcealCard)));
    }
}

// What a player sees during a trick: nothing of it may leave the table or lie on another part.
class SeatPlacement : public ::testing::TestWithParam<CL_Size> {};

TEST_P(SeatPlacement, HandPlayedCardsAndSeatPanelsFitTheTableWithoutOverlapping)
{
    const CL_Size size = GetParam();
    TableViewBed bed(size.width, size.height);
    CGameClientView& view = bed.view;
    // The table is the root widget's own rectangle, with exclusive right and bottom edges.
    const CL_Rect table(0, 0, bed.Root().get_width(), bed.Root().get_height());
    const auto hand = Cards(33, 0x31);
    // A 33-card hand at seat 2 gives the widest own hand this test lays out.
    view.GetHandCards(2)->SetCardData(hand.data(), 33);
    const auto trick = Cards(4, 0x41);
    struct Part {
        std::string name;
        CL_Rect box;
    };
    std::vector<Part> parts{{"own hand", view.GetHandCards(2)->get_geometry()}};
    EXPECT_EQ(Centre(*view.GetHandCards(2)), Pixels(view.GetSeatPoint(SeatPoint::HandCard, 2)));
    const QImage panel = bed.Picture(table_files::CatchScoreBack);
    const QImage clock = bed.Picture(table_files::ClockBack);
    for (std::uint16_t seat = 0; seat < CGameClientView::SeatCount; ++seat) {
        CLE_GameCards& played = *view.GetOutCards(seat);
        played.SetCardData(trick.data(), 4);
        const std::string name = "seat " + std::to_string(seat);
        // Played cards are never lifted: the band above them stays empty.
        CL_Rect cards = played.get_geometry();
        cards.top += played.GetShootAltitude();
        parts.push_back({name + " played cards", cards});
        const CL_Point catchAt = Pixels(view.GetSeatPoint(SeatPoint::UserCatchScore, seat));
        // The caught-points panel box starts at the seat point and has the size of its back
        // picture.
        parts.push_back({name + " caught points", CL_Rect(catchAt, CL_Size(panel.width(), panel.height()))});
        const CL_Point clockAt = Pixels(view.GetSeatPoint(SeatPoint::Timer, seat));
        // The clock box is centred on each seat's timer point, using the clock back picture's
        // size.
        parts.push_back({name + " clock", CL_Rect(clockAt - CL_Point(clock.width() / 2, clock.height() / 2),
                                                  CL_Size(clock.width(), clock.height()))});
    }
    // The out-card button is made visible before its geometry is read, while the prompt button's
    // geometry is read as it stands.
    view.GetButton(Button::OutCard)->set_visible(true);
    parts.push_back({"OutCardBtn", view.GetButton(Button::OutCard)->get_geometry()});
    parts.push_back({"PromptBtn", view.GetButton(Button::Prompt)->get_geometry()});
    const QImage info = bed.Picture(table_files::InfoBack);
    // The information panel is taken to lie at (10, 10) with the size of its back picture.
    parts.push_back({"information panel", CL_Rect(10, 10, 10 + info.width(), 10 + info.height())});

    // Each pair of parts is checked once, since j starts after i.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const CL_Rect& box = parts[i].box;
        // Right and bottom may equal the table's edge because those edges are exclusive.
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= table.right && box.bottom <= table.bottom)
            << parts[i].name << " leaves the table: " << box.left << "," << box.top << "-" << box.right << ","
            << box.bottom;
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            // One seat clock serves every seat: two of its places never show together.
            const bool bothClocks = parts[i].name.ends_with("clock") && parts[j].name.ends_with("clock");
            EXPECT_TRUE(bothClocks || !box.is_overlapped(parts[j].box)) << parts[i].name << " lies on " << parts[j].name;
        }
    }
}

// Each case is named by its width, giving 1024 and 1440.
INSTANTIATE_TEST_SUITE_P(Sizes, SeatPlacement, ::testing::Values(CL_Size(1024, 738), CL_Size(1440, 838)),
                         [](const auto& info) { return std::to_string(info.param.width); });

} // namespace
