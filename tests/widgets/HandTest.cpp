/*
 * Checks the hand widget, a row of cards the player selects by lifting them. Covered here are
 * clicks, double-click runs, range sweeps with an overlay, block drags that reorder the cards, the
 * selection order, colour grouping with wrapping, the limit set by the pack count, hit tests and
 * order numbers. The Hand fixture builds a hand at the origin with input on and reads back its
 * cards and selection. HandInput replays scripted steps through the same table bed and then
 * compares cards, selection and mouse capture.
 */
#include "widgets/CLE_GameCard_SS.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <vector>

#include "core/CGameLogic.h"
#include "tests/widgets/WidgetTestBed.h"

using widgets_test::TableBed;

namespace {

// Pointer positions: card i alone at X(i); Y on an unselected card, Lifted on a selected one.
constexpr int X(int card) { return 20 * card + 10; }
// Unselected cards span y 20 to 124 and selected ones y 0 to 104, so y = 100 lies on both.
constexpr int Y = 100;
// Only a selected, lifted card reaches y = 10.
constexpr int Lifted = 10;

// The hand at (0, 0): cards 80 x 105, spacing 20, lift 20. Card i shows alone in
// x = 20i .. 20i + 19; y = 100 lies on every unselected card.
class Hand : public testing::Test {
protected:
    Hand() : hand(new CLE_GameCard_SS(bed.root))
    {
        // Input is switched on; the input-off script shows that clicks do nothing without it.
        hand->SetPositively(true);
    }

    void Deal(std::vector<CardByte> cards) { hand->SetCardData(cards.data(), static_cast<unsigned short>(cards.size())); }
    // Reads the lifted state of each position in order.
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
    // Three cards, range selection on with a one-colour film as its overlay, cards 0 and 1 swept
    // and the button still down.
    void SweepTheFirstTwoUnderAFilm()
    {
        // A one-cell, single-colour film the size of a card serves as the sweep overlay, so its
        // colour marks exactly the swept cards.
        bed.AddImage("Film", widgets_test::CellSheet(1, 1, CL_Size(80, 105)));
        ASSERT_TRUE(hand->LoadSelectMaskImage("Film"));
        hand->EnableRangeSelect(true);
        Deal({0x11, 0x12, 0x13});
        bed.Press(X(0), Y);
        // The mouse button stays down so the sweep is still under way.
        bed.Move(X(1), Y);
    }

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
    // A finished click leaves no capture behind.
    EXPECT_EQ(Capture(), nullptr);
}

// Input sequences --------------------------------------------------------------------

enum class Act { Press, Release, Move, DoubleClick, Hide, TurnOff };

// Hide and TurnOff steps ignore the coordinates, which default to 0.
struct Step {
    Act act;
    int x = 0;
    int y = 0;
};


Step Press(int x, int y) { return {Act::Press, x, y}; }
Step Release(int x, int y) { return {Act::Release, x, y}; }
Step Move(int x, int y) { return {Act::Move, x, y}; }
Step Double(int x, int y) { return {Act::DoubleClick, x, y}; }
std::vector<Step> Click(int x, int y) { return {Press(x, y), Release(x, y)}; }
// Appends the second list to a copy of the first.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// ranges, runs and leftDrag switch on the matching input modes. raised holds card values lifted
// before the steps. The three fields after steps state the expected order, selection and capture.
struct HandScript {
    const char* what;
    bool ranges;
    bool runs;
    bool leftDrag;
    std::vector<CardByte> cards;
    std::vector<CardByte> raised;
    std::vector<Step> steps;
    std::vector<CardByte> cardsAfter;
    std::vector<bool> selectedAfter;
    bool captured;
};

void PrintTo(const HandScript& script, std::ostream* os)
{
    *os << script.what;
}

class HandInput : public Hand, public testing::WithParamInterface<HandScript> {
protected:
    void Play(const Step& step)
    {
        switch (step.act) {
        case Act::Press: bed.Press(step.x, step.y); break;
        case Act::Release: bed.Release(step.x, step.y); break;
        case Act::Move: bed.Move(step.x, step.y); break;
        case Act::DoubleClick: bed.DoubleClick(step.x, step.y); break;
        case Act::Hide: hand->set_visible(false); break;
        case Act::TurnOff: hand->SetPositively(false); break;
        }
    }
};

TEST_P(HandInput, EndsInTheExpectedHand)
{
    const HandScript& script = GetParam();
    hand->EnableRangeSelect(script.ranges);
    hand->EnableDoubleClickSelect(script.runs);
    hand->EnableLeftBtnDrag(script.leftDrag);
    Deal(script.cards);
    // The pre-lifted cards are chosen by value.
    hand->ShootCards(script.raised.data(), static_cast<unsigned short>(script.raised.size()));
    for (const Step& step : script.steps)
        Play(step);
    EXPECT_EQ(Cards(), script.cardsAfter);
    EXPECT_EQ(Selected(), script.selectedAfter);
    EXPECT_EQ(Capture() == hand, script.captured);
}

const std::vector<CardByte> Eight{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
const std::vector<CardByte> Six{0x11, 0x12, 0x13, 0x14, 0x15, 0x16};

// In the forward sweep, card 2 starts lifted and the sweep covers positions 2 to 5 on release:
// card 2 drops and 3 to 5 rise. In the first block drag, cards 1 and 2 are lifted. Pressing card 1
// at Lifted and moving 8 pixels starts a drag, and moving to X(4) puts the block after 0x14 and
// 0x15, giving 11 14 15 12 13 16 while the capture stays on.
INSTANTIATE_TEST_SUITE_P(Scripts, HandInput, testing::Values(
    HandScript{"a double click selects the run of equal neighbours", false, true, false,
               {0x11, 0x11, 0x12}, {}, Then(Click(X(0), Y), {Double(X(0), Y), Release(X(0), Y)}),
               {0x11, 0x11, 0x12}, {true, true, false}, false},
    HandScript{"a double click on a lone card: the release unselects it", false, true, false,
               {0x11, 0x12, 0x13}, {}, Then(Click(X(1), Y), {Double(X(1), Y), Release(X(1), Y)}),
               {0x11, 0x12, 0x13}, {false, false, false}, false},
    HandScript{"without runs a double click is a press", false, false, false,
               {0x11, 0x11}, {}, Then(Click(X(0), Y), {Double(X(0), Y), Release(X(0), Y)}),
               {0x11, 0x11}, {false, false}, false},
    HandScript{"a sweep flips its cards once, on the release", true, false, false,
               Eight, {0x13}, {Press(X(2), Y), Move(X(2), Y), Move(X(3), Y), Move(X(5), Y), Release(X(5), Y)},
               Eight, {false, false, false, true, true, true, false, false}, false},
    HandScript{"a sweep runs backwards too", true, false, false,
               Eight, {}, {Press(X(4), Y), Move(X(3), Y), Move(X(1), Y), Release(X(1), Y)},
               Eight, {false, true, true, true, true, false, false, false}, false},
    HandScript{"a sweep still under way changes nothing", true, false, false,
               Eight, {}, {Press(X(4), Y), Move(X(6), Y)},
               Eight, {false, false, false, false, false, false, false, false}, true},
    HandScript{"a dragged block moves right, the mouse captured", false, false, true,
               Six, {0x12, 0x13}, {Press(X(1), Lifted), Move(X(1) + 8, Lifted), Move(X(4), Y)},
               {0x11, 0x14, 0x15, 0x12, 0x13, 0x16}, {false, false, false, true, true, false}, true},
    HandScript{"a dragged block moves left and is dropped", false, false, true,
               Six, {0x14, 0x15}, {Press(X(3), Lifted), Move(X(3) + 8, Lifted), Move(500, 300), Move(X(0), Y),
                                   Release(X(0), Lifted)},
               {0x14, 0x15, 0x11, 0x12, 0x13, 0x16}, {false, true, false, false, false, false}, false},
    HandScript{"a press on a raised card without moving is a click", false, false, true,
               Six, {0x12}, Click(X(1), Lifted),
               Six, {false, false, false, false, false, false}, false},
    HandScript{"hiding the hand frees the capture on its next message", false, false, false,
               Six, {}, {Press(X(0), Y), {Act::Hide}, Move(X(1), Y)},
               Six, {false, false, false, false, false, false}, false},
    HandScript{"a hidden hand keeps the capture until a message comes", false, false, false,
               Six, {}, {Press(X(0), Y), {Act::Hide}},
               Six, {false, false, false, false, false, false}, true},
    HandScript{"turning input off ends a drag and frees the capture", false, false, true,
               Six, {0x11}, {Press(X(0), Lifted), Move(X(0) + 10, Lifted), {Act::TurnOff}, Move(X(3), Y)},
               Six, {true, false, false, false, false, false}, false},
    HandScript{"input off: clicks change nothing", false, false, false,
               Six, {}, Then({{Act::TurnOff}}, Click(X(2), Y)),
               Six, {false, false, false, false, false, false}, false}));

// How far the pointer moves after the press, and whether that starts a drag.
struct DragCase {
    int moveBy;
    bool drags;
};

void PrintTo(const DragCase& value, std::ostream* os)
{
    *os << "moved " << value.moveBy << " px";
}

class HandDragStart : public Hand, public testing::WithParamInterface<DragCase> {};

// A drag starts only beyond 5 pixels in either direction: 4 and 5 do not start one, while 6 and -6
// do.
TEST_P(HandDragStart, NeedsMoreThanFivePixels)
{
    Deal({0x11, 0x12, 0x13, 0x14});
    hand->EnableLeftBtnDrag(true);
    const CardByte second = 0x12;
    hand->ShootCards(&second, 1);
    // y = 10 hits lifted card 1 only.
    bed.Press(X(1), 10);
    EXPECT_EQ(Capture(), hand);
    bed.Move(X(1) + GetParam().moveBy, 10);
    EXPECT_EQ(hand->IsDragging(), GetParam().drags);
}

INSTANTIATE_TEST_SUITE_P(Distances, HandDragStart,
                         testing::Values(DragCase{4, false}, DragCase{5, false}, DragCase{6, true}, DragCase{-6, true}));

TEST_F(Hand, RightClickReportsTheCardAndMayStartADrag)
{
    Deal({0x11, 0x12, 0x13});
    hand->EnableRightBtnDrag(true);
    int reported = -1;
    hand->FuncRightClick().set([&](CLE_GameCards*, int position) { reported = position; });
    bed.Press(X(2), Y, CL_MOUSE_RIGHT);
    EXPECT_EQ(Capture(), hand);
    // Moves are sent with the right button, the one held since the press.
    bed.Pointer(CL_InputEvent::pointer_moved, X(2) + 10, Y, CL_MOUSE_RIGHT);
    ASSERT_TRUE(hand->IsDragging());  // an unselected card drags alone
    bed.Pointer(CL_InputEvent::pointer_moved, X(0), Y, CL_MOUSE_RIGHT);
    bed.Release(X(0), Y, CL_MOUSE_RIGHT);
    // The unselected card 0x13 is dragged alone to the front.
    EXPECT_EQ(Cards(), (std::vector<CardByte>{0x13, 0x11, 0x12}));
    EXPECT_EQ(reported, 0);
    bed.Click(500, 300, CL_MOUSE_RIGHT);
    EXPECT_EQ(reported, 0);  // off the hand the click goes elsewhere
    bed.Click(X(2), 5, CL_MOUSE_RIGHT);  // inside the hand, above the cards
    // A right click inside the hand but above the unselected cards, which start at y 20, reports
    // NoCard.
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

// Positions are recorded in click order: 4, 1, 7. A buffer of 2 gets 2 of them. Unselecting card 1
// leaves 4 and 7, and ShootAllCard(false) empties the order.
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

// SelectExactly picks the first 0x12 at position 1 and the 0x13 at position 3, two changes. Five
// values for four cards fail. SelectRange(3, 0) accepts reversed bounds and flips all four cards,
// four changes. Index 4 is past the end, so that call does nothing. SetAllStates raises only the
// two unselected cards, so changes totals 2 + 4 + 2.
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
    // The two cards must differ in logical colour for a gap to appear between their groups.
    ASSERT_NE(logic.GetLogicColor(0x13), logic.GetLogicColor(0x43));
    hand->SetGameLogic(&logic);
    Deal({0x13, 0x14, 0x43, 0x44});
    CL_Point plain;
    hand->GetCardPos(2, plain);
    EXPECT_EQ(plain, CL_Point(40, 20));
    hand->SetColorGap(15);
    CL_Point grouped;
    hand->GetCardPos(2, grouped);
    // Card 2 starts the second colour group, so the gap of 15 moves it from 40 to 55.
    EXPECT_EQ(grouped, CL_Point(55, 20));
    // The last card starts at 55 + 20 = 75 and is 80 wide, and the height is the lift of 20 plus
    // 105.
    EXPECT_EQ(hand->get_size(), CL_Size(75 + 80, 125));
    EXPECT_EQ(hand->HitTest(56, 100), 2);
    // Card 1 spans x 20 to 99, so 54 still hits it, while 56 lies on card 2.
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
    // Cards start at 0, 20, 40 and 60. A fifth card at 80 would end at 160, beyond the maximum
    // width of 140, so it wraps.
    EXPECT_EQ(fourth, CL_Point(60, 20));
    CL_Point fifth;
    hand->GetCardPos(4, fifth);
    EXPECT_EQ(fifth, CL_Point(0, 60));
    // The width is the maximum of 140, and the height runs to the second line's top at 60 plus one
    // card height.
    EXPECT_EQ(hand->get_size(), CL_Size(140, 60 + 105));
}

TEST_F(Hand, RefusesMoreCardsThanThePacksHold)
{
    CGameLogic logic;
    logic.SetPackCount(2);
    hand->SetGameLogic(&logic);
    Deal({0x11, 0x12});
    std::vector<CardByte> tooMany(109, 0x11);
    // With two packs, 109 cards are refused and the hand keeps its previous 2, while 108 are
    // accepted.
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
    // Card 1 starts at x 20 and is 80 wide, and cards start at y 20 and are 105 tall, so (100,
    // 125) is its bottom-right pixel and still a hit.
    EXPECT_EQ(hand->HitTest(100, 125), 1);
    EXPECT_EQ(hand->HitTest(101, 125), CLE_GameCard_SS::NoCard);
    // (19, 19) is one row above card 0's top.
    EXPECT_EQ(hand->HitTest(19, 19), CLE_GameCard_SS::NoCard);
    EXPECT_EQ(hand->get_type_name(), "CLE_GameCard_SS");
}

TEST(HeavyGameCards, KeepsTheRowsTypeName)
{
    TableBed bed;
    auto* cards = new CLE_HeavyGameCards(bed.root);
    // The heavy row keeps the row's type name and its default 70 x 95 card size.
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
    // After the drag the order is 11 13 14 12 15, and the release on the dragged card unselects
    // it.
    bed.Release(X(3), 10);  // on the dragged card itself: it counts as a click and drops out
    ASSERT_EQ(Cards(), (std::vector<CardByte>{0x11, 0x13, 0x14, 0x12, 0x15}));
    std::array<CardByte, 5> order{};
    // Only position 4 remains in the order, and it still holds 0x15.
    ASSERT_EQ(hand->GetShootOrder(order.data(), 5), 1);
    EXPECT_EQ(order[0], 4);
    EXPECT_EQ(hand->GetCard(order[0]), 0x15);
}

TEST_F(Hand, RangeOverlayCoversTheSweptCards)
{
    SweepTheFirstTwoUnderAFilm();
    // An unknown image name fails and leaves the loaded film in place.
    EXPECT_FALSE(hand->LoadSelectMaskImage("NoSuchFilm"));
    EXPECT_EQ(bed.Pixel(X(0), Y), widgets_test::CellColour(0, 0));
    EXPECT_EQ(bed.Pixel(X(1), Y), widgets_test::CellColour(0, 0));
    // Card 1 ends at x 99, so x 110 shows only card 2, which lies outside the sweep.
    EXPECT_NE(bed.Pixel(110, Y), widgets_test::CellColour(0, 0));  // card 2 lies outside the range
    bed.Release(X(1), Y);
    // Releasing the button completes the sweep and the overlay goes away.
    EXPECT_NE(bed.Pixel(X(0), Y), widgets_test::CellColour(0, 0));
}

TEST_F(Hand, TurningInputOffMidSweepTakesTheOverlayAway)
{
    SweepTheFirstTwoUnderAFilm();
    ASSERT_EQ(bed.Pixel(X(0), Y), widgets_test::CellColour(0, 0));
    hand->SetPositively(false);
    // The repaint makes the table draw the hand again after input is switched off.
    bed.root->request_repaint();
    EXPECT_NE(bed.Pixel(X(0), Y), widgets_test::CellColour(0, 0));
}

TEST_F(Hand, SelectedCardsCarryTheirOrderNumber)
{
    // The sheet has 16 x 5 card-sized cells, so every card value used here gets a face.
    bed.AddImage("Cards", widgets_test::CellSheet(16, 5, CL_Size(80, 105)));
    ASSERT_TRUE(hand->LoadCardImage("Cards"));
    hand->EnableIndexDraw(true);
    hand->SetIndexOffset(CL_Pointf(4, 30));
    Deal({0x11, 0x12});
    // Dark pixels on card 0's own strip (x 4 to 15), in rows `top` to `top` + 11.
    auto inkIn = [&](int top) {
        // Renders the table so the back buffer is up to date before it is scanned.
        bed.Pixel(0, 0);
        const QImage& picture = bed.display.get_back_buffer();
        for (int y = top; y < top + 12; ++y)
            for (int x = 4; x < 16; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // A channel sum below 60 counts as the dark ink of the number.
                if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 60)
                    return true;
            }
        return false;
    };
    // No number is drawn while card 0 is unselected.
    EXPECT_FALSE(inkIn(20));
    bed.Click(X(0), Y);
    EXPECT_TRUE(inkIn(20));  // the "1" stands on its baseline 30 pixels below the lifted card's top
    // Rows 40 to 51, below the number, show no ink.
    EXPECT_FALSE(inkIn(40));
}
