#include "widgets/CLE_GameCard_SS.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/CGameLogic.h"
#include "tests/widgets/WidgetTestBed.h"

using widgets_test::TableBed;

namespace {

// The hand at (0, 0): cards 80 x 105, spacing 20, lift 20. Card i shows alone in
// x = 20i .. 20i + 19; y = 100 lies on every unselected card.
class Hand : public testing::Test {
protected:
    Hand() : hand(new CLE_GameCard_SS(bed.root))
    {
        hand->SetPositively(true);
    }

    void Deal(std::vector<CardByte> cards) { hand->SetCardData(cards.data(), static_cast<unsigned short>(cards.size())); }
    static int X(int card) { return 20 * card + 10; }
    static constexpr int Y = 100;
    std::vector<bool> Selected() const
    {
        std::vector<bool> selected;
        for (int i = 0; i < hand->GetCardCount(); ++i)
            selected.push_back(hand->IsCardShoot(static_cast<unsigned short>(i)));
        return selected;
    }
    std::vector<CardByte> Cards() const
    {
        std::vector<CardByte> cards(static_cast<std::size_t>(hand->GetCardCount()));
        hand->GetAllCards(cards.data(), static_cast<unsigned short>(cards.size()));
        return cards;
    }
    CL_GUIComponent* Capture() const { return bed.manager.get_capture_component(); }

    TableBed bed;
    CLE_GameCard_SS* hand;
};

} // namespace

TEST_F(Hand, ClickSelectsAndClickAgainUnselects)
{
    Deal({0x11, 0x12, 0x13});
    std::vector<std::pair<unsigned short, bool>> changes;
    hand->FuncSelectChanged().set([&](CLE_GameCards*, unsigned short i, bool on) { changes.emplace_back(i, on); });
    bed.Click(X(1), Y);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
    bed.Click(X(1), 10);  // the lifted card is hit above the line
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(changes, (std::vector<std::pair<unsigned short, bool>>{{1, true}, {1, false}}));
    EXPECT_EQ(Capture(), nullptr);
}

TEST_F(Hand, DoubleClickSelectsTheRunOfEqualNeighbours)
{
    Deal({0x11, 0x11, 0x12});
    hand->EnableDoubleClickSelect(true);
    bed.Click(X(0), Y);
    bed.DoubleClick(X(0), Y);
    bed.Release(X(0), Y);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, false}));
}

TEST_F(Hand, DoubleClickOnALoneCardLeavesTheReleaseToUnselectIt)
{
    Deal({0x11, 0x12, 0x13});
    hand->EnableDoubleClickSelect(true);
    bed.Click(X(1), Y);
    bed.DoubleClick(X(1), Y);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
    bed.Release(X(1), Y);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
}

TEST_F(Hand, DoubleClickWithoutRunsActsAsAPress)
{
    Deal({0x11, 0x11});
    bed.Click(X(0), Y);
    bed.DoubleClick(X(0), Y);
    bed.Release(X(0), Y);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false}));
}

TEST_F(Hand, SweptRangeFlipsOnceOnRelease)
{
    Deal({0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});
    hand->EnableRangeSelect(true);
    const CardByte third = 0x13;
    hand->ShootCards(&third, 1);  // flipped off again by the sweep
    bed.Press(X(2), Y);
    for (int card = 2; card <= 5; ++card)
        bed.Move(X(card), Y);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true, false, false, false, false, false}));
    bed.Release(X(5), Y);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, true, true, true, false, false}));
    // Sweeping backwards works the same way.
    bed.Press(X(4), Y);
    bed.Move(X(3), Y);
    bed.Move(X(1), Y);
    bed.Release(X(1), Y);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, true, false, false, true, false, false}));
}

struct DragCase {
    int moveBy;
    bool drags;
};

class HandDragStart : public Hand, public testing::WithParamInterface<DragCase> {};

TEST_P(HandDragStart, NeedsMoreThanFivePixels)
{
    Deal({0x11, 0x12, 0x13, 0x14});
    hand->EnableLeftBtnDrag(true);
    const CardByte second = 0x12;
    hand->ShootCards(&second, 1);
    bed.Press(X(1), 10);
    EXPECT_EQ(Capture(), hand);
    bed.Move(X(1) + GetParam().moveBy, 10);
    EXPECT_EQ(hand->IsDragging(), GetParam().drags);
}

INSTANTIATE_TEST_SUITE_P(Distances, HandDragStart,
                         testing::Values(DragCase{4, false}, DragCase{5, false}, DragCase{6, true}, DragCase{-6, true}));

TEST_F(Hand, DraggingMovesTheSelectedBlockWithTheMouseCaptured)
{
    Deal({0x11, 0x12, 0x13, 0x14, 0x15, 0x16});
    hand->EnableLeftBtnDrag(true);
    const std::array<CardByte, 2> block{0x12, 0x13};
    hand->ShootCards(block.data(), 2);
    bed.Press(X(1), 10);
    bed.Move(X(1) + 8, 10);
    ASSERT_TRUE(hand->IsDragging());
    bed.Move(X(4), Y);
    EXPECT_EQ(Cards(), (std::vector<CardByte>{0x11, 0x14, 0x15, 0x12, 0x13, 0x16}));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, true, true, false}));
    bed.Move(500, 300);  // outside the hand: captured, but no card there
    bed.Move(X(0), Y);
    EXPECT_EQ(Cards(), (std::vector<CardByte>{0x12, 0x13, 0x11, 0x14, 0x15, 0x16}));
    EXPECT_EQ(Capture(), hand);
    bed.Release(X(0), Y);
    EXPECT_FALSE(hand->IsDragging());
    EXPECT_EQ(Capture(), nullptr);
    // The release that ends a drag also counts as a click on the card under the pointer.
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false, false, false}));
}

TEST_F(Hand, CaptureIsReleasedWhenTheHandIsHiddenOrTurnedOff)
{
    Deal({0x11, 0x12});
    bed.Press(X(0), Y);
    ASSERT_EQ(Capture(), hand);
    hand->set_visible(false);
    EXPECT_EQ(Capture(), hand);  // until the next message the hidden hand gets
    bed.Move(X(1), Y);
    EXPECT_EQ(Capture(), nullptr);

    hand->set_visible(true);
    hand->EnableLeftBtnDrag(true);
    const CardByte first = 0x11;
    hand->ShootCards(&first, 1);
    bed.Press(X(0), 10);
    bed.Move(X(0) + 10, 10);
    ASSERT_TRUE(hand->IsDragging());
    hand->SetPositively(false);
    EXPECT_EQ(Capture(), nullptr);
    EXPECT_FALSE(hand->IsDragging());
}

TEST_F(Hand, RightClickReportsTheCardAndMayStartADrag)
{
    Deal({0x11, 0x12, 0x13});
    hand->EnableRightBtnDrag(true);
    int reported = -1;
    hand->FuncRightClick().set([&](CLE_GameCards*, int position) { reported = position; });
    bed.Press(X(2), Y, CL_MOUSE_RIGHT);
    EXPECT_EQ(Capture(), hand);
    bed.Pointer(CL_InputEvent::pointer_moved, X(2) + 10, Y, CL_MOUSE_RIGHT);
    ASSERT_TRUE(hand->IsDragging());  // an unselected card drags alone
    bed.Pointer(CL_InputEvent::pointer_moved, X(0), Y, CL_MOUSE_RIGHT);
    bed.Release(X(0), Y, CL_MOUSE_RIGHT);
    EXPECT_EQ(Cards(), (std::vector<CardByte>{0x13, 0x11, 0x12}));
    EXPECT_EQ(reported, 0);
    bed.Click(500, 300, CL_MOUSE_RIGHT);
    EXPECT_EQ(reported, 0);  // off the hand the click goes elsewhere
    bed.Click(X(2), 5, CL_MOUSE_RIGHT);  // inside the hand, above the cards
    EXPECT_EQ(reported, CLE_GameCard_SS::NoCard);
}

TEST_F(Hand, LeftClickCallbackComesWithTheSelection)
{
    Deal({0x11, 0x12});
    int reported = -1;
    hand->FuncLeftClick().set([&](CLE_GameCards*, int position) { reported = position; });
    bed.Click(X(1), Y);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
}

TEST_F(Hand, SelectionOrderFollowsTheClicks)
{
    Deal({0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});
    for (const int card : {4, 1, 7})
        bed.Click(X(card), Y);
    std::array<CardByte, 8> order{};
    ASSERT_EQ(hand->GetShootOrder(order.data(), 8), 3);
    EXPECT_EQ(std::vector<CardByte>(order.begin(), order.begin() + 3), (std::vector<CardByte>{4, 1, 7}));
    EXPECT_EQ(hand->GetShootOrder(order.data(), 2), 2);
    bed.Click(X(1), 10);
    ASSERT_EQ(hand->GetShootOrder(order.data(), 8), 2);
    EXPECT_EQ(order[1], 7);
    hand->ShootAllCard(false);
    EXPECT_EQ(hand->GetShootOrder(order.data(), 8), 0);
}

TEST_F(Hand, SelectExactlyAndSelectRangeGoThroughTheCardState)
{
    Deal({0x11, 0x12, 0x12, 0x13});
    int changes = 0;
    hand->FuncSelectChanged().set([&](CLE_GameCards*, unsigned short, bool) { ++changes; });
    const std::array<CardByte, 2> exact{0x12, 0x13};
    EXPECT_TRUE(hand->SelectExactly(exact.data(), 2));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(changes, 2);
    const std::array<CardByte, 5> tooMany{};
    EXPECT_FALSE(hand->SelectExactly(tooMany.data(), 5));
    hand->SelectRange(3, 0);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true, false}));
    hand->SelectRange(0, 4);  // not a card: nothing
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true, false}));
    hand->SetAllStates(true);
    EXPECT_EQ(changes, 2 + 4 + 2);
}

// Colour groups, pack limits, hit test -------------------------------------------------

TEST_F(Hand, ColourGapSeparatesLogicalColours)
{
    CGameLogic logic;
    logic.SetPackCount(2);
    ASSERT_NE(logic.GetLogicColor(0x13), logic.GetLogicColor(0x43));
    hand->SetGameLogic(&logic);
    Deal({0x13, 0x14, 0x43, 0x44});
    CL_Point plain;
    hand->GetCardPos(2, plain);
    EXPECT_EQ(plain, CL_Point(40, 20));
    hand->SetColorGap(15);
    CL_Point grouped;
    hand->GetCardPos(2, grouped);
    EXPECT_EQ(grouped, CL_Point(55, 20));
    EXPECT_EQ(hand->get_size(), CL_Size(75 + 80, 125));
    EXPECT_EQ(hand->HitTest(56, 100), 2);
    EXPECT_EQ(hand->HitTest(54, 100), 1);
}

TEST_F(Hand, GroupedHandWrapsAtTheMaximumLength)
{
    CGameLogic logic;
    logic.SetPackCount(2);
    hand->SetGameLogic(&logic);
    hand->SetMaxWidth(140);  // a card starts a new line beyond x = 60
    Deal({0x13, 0x14, 0x15, 0x16, 0x17});
    CL_Point fourth;
    hand->GetCardPos(3, fourth);
    EXPECT_EQ(fourth, CL_Point(60, 20));
    CL_Point fifth;
    hand->GetCardPos(4, fifth);
    EXPECT_EQ(fifth, CL_Point(0, 60));
    EXPECT_EQ(hand->get_size(), CL_Size(140, 60 + 105));
}

TEST_F(Hand, RefusesMoreCardsThanThePacksHold)
{
    CGameLogic logic;
    logic.SetPackCount(2);
    hand->SetGameLogic(&logic);
    Deal({0x11, 0x12});
    std::vector<CardByte> tooMany(109, 0x11);
    hand->SetCardData(tooMany.data(), 109);
    EXPECT_EQ(hand->GetCardCount(), 2);
    std::vector<CardByte> full(108, 0x11);
    hand->SetCardData(full.data(), 108);
    EXPECT_EQ(hand->GetCardCount(), 108);
}

TEST_F(Hand, HitTestIncludesEveryEdgeAndAnswers65535ForNone)
{
    EXPECT_EQ(hand->HitTest(0, 20), CLE_GameCard_SS::NoCard);
    Deal({0x11, 0x12});
    EXPECT_EQ(hand->HitTest(0, 20), 0);
    EXPECT_EQ(hand->HitTest(100, 125), 1);
    EXPECT_EQ(hand->HitTest(101, 125), CLE_GameCard_SS::NoCard);
    EXPECT_EQ(hand->HitTest(19, 19), CLE_GameCard_SS::NoCard);
    EXPECT_EQ(hand->get_type_name(), "CLE_GameCard_SS");
}

TEST(HeavyGameCards, KeepsTheRowsTypeName)
{
    TableBed bed;
    auto* cards = new CLE_HeavyGameCards(bed.root);
    EXPECT_EQ(cards->get_type_name(), "gamecards");
    EXPECT_EQ(cards->GetCardSize(), CL_Size(70, 95));
}

TEST_F(Hand, SelectionOrderFollowsDraggedCards)
{
    Deal({0x11, 0x12, 0x13, 0x14, 0x15});
    hand->EnableLeftBtnDrag(true);
    bed.Click(X(4), Y);
    bed.Click(X(1), Y);
    bed.Press(X(1), 10);
    bed.Move(X(1) + 8, 10);
    bed.Move(X(3), Y);
    bed.Release(X(3), 10);  // on the dragged card itself: it counts as a click and drops out
    ASSERT_EQ(Cards(), (std::vector<CardByte>{0x11, 0x13, 0x14, 0x12, 0x15}));
    std::array<CardByte, 5> order{};
    ASSERT_EQ(hand->GetShootOrder(order.data(), 5), 1);
    EXPECT_EQ(order[0], 4);
    EXPECT_EQ(hand->GetCard(order[0]), 0x15);
}

TEST_F(Hand, RangeOverlayCoversTheSweptCards)
{
    bed.AddImage("Film", widgets_test::CellSheet(1, 1, CL_Size(80, 105)));
    EXPECT_TRUE(hand->LoadSelectMaskImage("Film"));
    EXPECT_FALSE(hand->LoadSelectMaskImage("NoSuchFilm"));
    hand->EnableRangeSelect(true);
    Deal({0x11, 0x12, 0x13});
    bed.Press(X(0), Y);
    bed.Move(X(1), Y);
    EXPECT_EQ(bed.Pixel(X(0), Y), widgets_test::CellColour(0, 0));
    EXPECT_EQ(bed.Pixel(X(1), Y), widgets_test::CellColour(0, 0));
    EXPECT_NE(bed.Pixel(110, Y), widgets_test::CellColour(0, 0));  // card 2 lies outside the range
    bed.Release(X(1), Y);
    EXPECT_NE(bed.Pixel(X(0), Y), widgets_test::CellColour(0, 0));
}

TEST_F(Hand, SelectedCardsCarryTheirOrderNumber)
{
    bed.AddImage("Cards", widgets_test::CellSheet(16, 5, CL_Size(80, 105)));
    ASSERT_TRUE(hand->LoadCardImage("Cards"));
    hand->EnableIndexDraw(true);
    hand->SetIndexOffset(CL_Pointf(4, 30));
    Deal({0x11, 0x12});
    // Dark pixels on card 0's own strip (x 4 to 15), in rows `top` to `top` + 11.
    auto inkIn = [&](int top) {
        bed.Pixel(0, 0);
        const QImage& picture = bed.display.get_back_buffer();
        for (int y = top; y < top + 12; ++y)
            for (int x = 4; x < 16; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 60)
                    return true;
            }
        return false;
    };
    EXPECT_FALSE(inkIn(20));
    bed.Click(X(0), Y);
    EXPECT_TRUE(inkIn(20));  // the "1" stands on its baseline 30 pixels below the lifted card's top
    EXPECT_FALSE(inkIn(40));
}
