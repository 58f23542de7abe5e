/*
 * Checks the card row widget against a 16 x 16 sheet whose cells each have their own colour, so a
 * sampled pixel shows which cell a card byte picked. The tests cover where spacing, wrapping and
 * raised cards put each card, what size the row takes and when the owner is told, the selection
 * and buffer copies, click handling, and loading the sheet from a picture file. The CardRow
 * fixture deals small cards at a fixed origin. The other tests build a row under a fresh TableBed
 * with its default sheet and sizes. Their expected numbers imply 70 x 95 cards, a spacing of 20, a
 * line spacing of 40 and a shoot altitude of 20.
 */
#include "widgets/CLE_GameCards.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <filesystem>
#include <vector>

#include "tests/widgets/WidgetTestBed.h"

using widgets_test::CellColour;
using widgets_test::CellSheet;
using widgets_test::TableBed;

namespace {

// The card size matches the sheet cell, so each card shows exactly one whole cell.
constexpr CL_Size Cell(10, 12);
constexpr CL_Point Origin(20, 30);

// A row of small cards (10 x 12) on a sheet whose every cell has its own colour.
class CardRow : public testing::Test {
protected:
    // bed is declared before row, so bed is built first and bed.root exists when row is created;
    // reordering the two fields would break this.
    CardRow() : row(new CLE_GameCards(bed.root))
    {
        // 16 columns by 16 rows give every byte's cell a place on the sheet.
        bed.AddImage("Cards", CellSheet(16, 16, Cell));
        row->SetCardSize(Cell);
        EXPECT_TRUE(row->LoadCardImage("Cards"));
        row->MoveTo(Origin.x, Origin.y);
    }

    // Deal replaces the whole row; the count is narrowed to unsigned short for SetCardData.
    void Deal(std::vector<CardByte> cards) { row->SetCardData(cards.data(), static_cast<unsigned short>(cards.size())); }
    // A pixel of the window, given in the row's own coordinates.
    QRgb At(int x, int y) { return bed.Pixel(Origin.x + x, Origin.y + y); }
    // Sheet cells are told from the table background by a blue channel of 77.
    static bool IsSheet(QRgb colour) { return qBlue(colour) == 77; }

    TableBed bed;
    CLE_GameCards* row;
};

// The cell expected for a byte: the low nibble picks the column and the high nibble the row, so
// 0x23 gives (3, 2). 0x00, 0x4E and 0x4F are mapped to (0, 2), (0, 0) and (0, 1) instead.
CL_Point BuiltInCell(int card)
{
    if (card == 0x00)
        return {0, 2};
    if (card == 0x4E || card == 0x4F)
        return {0, card == 0x4E ? 0 : 1};
    return {card & 0x0F, card >> 4};
}

} // namespace

TEST_F(CardRow, EveryCardByteShowsItsOwnSheetCell)
{
    for (int card = 0; card < 256; ++card) {
        Deal({static_cast<CardByte>(card)});
        const CL_Point cell = BuiltInCell(card);
        // (5, 26) is the middle of a 10 x 12 card whose top sits 20 below the row's top, the
        // default shoot altitude.
        ASSERT_EQ(At(5, 20 + 6), CellColour(cell.x, cell.y)) << "card " << card;
    }
}

TEST_F(CardRow, LaterCardsCoverEarlierOnesAtTheSpacing)
{
    // With a spacing of 6, card n starts at 6n and later cards are drawn over earlier ones, so
    // only the last card shows its whole width, from 12 to 21.
    row->SetCardHSpace(6);
    Deal({0x11, 0x12, 0x13});
    EXPECT_EQ(At(0, 20), CellColour(1, 1));
    EXPECT_EQ(At(5, 31), CellColour(1, 1));
    EXPECT_EQ(At(6, 20), CellColour(2, 1));
    EXPECT_EQ(At(11, 25), CellColour(2, 1));
    EXPECT_EQ(At(12, 25), CellColour(3, 1));
    EXPECT_EQ(At(21, 25), CellColour(3, 1));
    EXPECT_FALSE(IsSheet(At(22, 25)));
    EXPECT_EQ(row->get_size(), CL_Size(2 * 6 + 10, 12 + 20));
}

TEST_F(CardRow, SelectedCardsStandRaisedByTheShootAltitude)
{
    Deal({0x21, 0x22, 0x23});
    const CardByte middle = 0x22;
    ASSERT_TRUE(row->ShootCards(&middle, 1));
    // The middle card spans 20 to 29 across; raising it moves its top from 20 to 0.
    EXPECT_EQ(At(25, 0), CellColour(2, 2));   // the selected card's top row
    EXPECT_EQ(At(25, 11), CellColour(2, 2));
    EXPECT_FALSE(IsSheet(At(5, 11)));         // above the others: nothing
    EXPECT_EQ(At(5, 20), CellColour(1, 2));
    EXPECT_FALSE(IsSheet(At(25, 25)));        // the lifted card left its line

    // With an altitude of 7 the other cards sit 7 down, while the raised card stays at the top.
    row->SetShootAltitude(7);
    EXPECT_EQ(At(25, 0), CellColour(2, 2));
    EXPECT_EQ(At(5, 7), CellColour(1, 2));
    EXPECT_FALSE(IsSheet(At(5, 6)));
}

TEST_F(CardRow, VerticalRowsRunDownAndWrapIntoColumns)
{
    row->SetHorizontal(false);
    row->SetCardHSpace(15);
    row->SetCardVSpace(30);
    // In a vertical row the card spacing of 15 steps down a column and the line spacing of 30
    // steps across. A length of 27 holds cards at 0 and 15, which are 12 tall, so the third card
    // starts a new column at 30.
    row->SetMaxWidth(12 + 15);  // two cards to a column
    Deal({0x31, 0x32, 0x33});
    EXPECT_EQ(row->get_size(), CL_Size(30 + 10, 15 + 12 + 20));
    EXPECT_EQ(At(5, 20), CellColour(1, 3));
    EXPECT_EQ(At(5, 35), CellColour(2, 3));
    EXPECT_EQ(At(35, 20), CellColour(3, 3));
}

TEST_F(CardRow, HorizontalRowsWrapAfterTheMaximumLength)
{
    row->SetCardHSpace(10);
    row->SetMaxWidth(30);  // three cards to a line
    Deal({0x41, 0x42, 0x43, 0x44});
    EXPECT_EQ(row->get_size(), CL_Size(30, 40 + 12 + 20));
    EXPECT_EQ(At(25, 20), CellColour(3, 4));
    EXPECT_EQ(At(5, 60), CellColour(4, 4));
}

// Sizes and positions ------------------------------------------------------------------

struct RowShape {
    bool horizontal;
    // The length limit along the run; NoWrapping turns wrapping off.
    std::uint32_t maxWidth;
    int cards;
    CL_Size size;
    int lastX;
    int lastY;
};

// Names each instance in gtest output by orientation, limit and card count.
void PrintTo(const RowShape& value, std::ostream* os)
{
    *os << (value.horizontal ? "rows of " : "columns of ") << value.maxWidth << ", " << value.cards << " cards";
}

class CardRowShape : public testing::TestWithParam<RowShape> {};

TEST_P(CardRowShape, FollowsTheCardsPerLine)
{
    TableBed bed;
    auto* row = new CLE_GameCards(bed.root);
    row->SetHorizontal(GetParam().horizontal);
    row->SetMaxWidth(GetParam().maxWidth);
    std::vector<CardByte> cards(static_cast<std::size_t>(GetParam().cards), 0x11);
    row->SetCardData(cards.data(), static_cast<unsigned short>(cards.size()));
    EXPECT_EQ(row->get_size(), GetParam().size);
    // An empty row has no last card to locate.
    if (GetParam().cards == 0)
        return;
    CL_Point last;
    row->GetCardPos(static_cast<unsigned short>(GetParam().cards - 1), last);
    EXPECT_EQ(last, CL_Point(GetParam().lastX, GetParam().lastY));
}

INSTANTIATE_TEST_SUITE_P(Defaults, CardRowShape, testing::Values(
    RowShape{true, CLE_GameCards::NoWrapping, 25, {550, 115}, 480, 20},
    RowShape{true, 250, 25, {250, 195}, 80, 100},         // ten to a row, three rows
    RowShape{true, 60, 3, {70, 2 * 40 + 95 + 20}, 0, 100}, // narrower than a card: one to a row
    RowShape{false, 150, 7, {2 * 40 + 70, 2 * 20 + 95 + 20}, 80, 20},  // three to a column
    RowShape{true, CLE_GameCards::NoWrapping, 0, {0, 0}, 0, 0}));

TEST(CardRowSize, FollowsTheCardsAndTellsTheOwner)
{
    TableBed bed;
    auto* row = new CLE_GameCards(bed.root);
    row->MoveTo(100, 50);
    int told = 0;
    row->FuncSizeChanged().set([&](CLE_GameCards* changed) { told += changed == row; });
    const std::array<CardByte, 3> cards{0x11, 0x12, 0x13};
    row->SetCardData(cards.data(), 3);
    // Three cards are 2 * 20 + 70 = 110 wide, and 95 + 20 = 115 tall with the shoot altitude.
    EXPECT_EQ(row->get_geometry(), CL_Rect(100, 50, 100 + 110, 50 + 115));
    row->CenterAt(300, 300);
    // Centring on (300, 300) puts the left at 300 - 110 / 2 = 245 and the top at 300 - 115 / 2 =
    // 243, with the half rounded down.
    EXPECT_EQ(row->get_geometry(), CL_Rect(245, 243, 245 + 110, 243 + 115));
    ASSERT_TRUE(row->ShootCards(cards.data(), 1));
    row->RemoveShootCards();
    EXPECT_EQ(row->get_size(), CL_Size(90, 115));
    row->Clear();
    EXPECT_EQ(row->get_size(), CL_Size(0, 0));
    // Three reports match the three size changes: dealing, removing the raised card and clearing.
    // Centring and selecting change no size.
    EXPECT_EQ(told, 3);
}

// Cards, selections and buffers --------------------------------------------------------

TEST(CardRowCards, EqualBytesSelectTheFirstCardsWithThatByte)
{
    TableBed bed;
    auto* row = new CLE_GameCards(bed.root);
    const std::array<CardByte, 4> cards{0x15, 0x22, 0x15, 0x15};
    row->SetCardData(cards.data(), 4);
    const std::array<CardByte, 3> shoot{0x15, 0x15, 0x33};
    // Each 0x15 in the selection marks the next unselected card with that byte, so cards 0 and 2
    // are raised. 0x33 matches nothing, and the call still succeeds.
    ASSERT_TRUE(row->ShootCards(shoot.data(), 3));
    EXPECT_TRUE(row->IsCardShoot(0));
    EXPECT_FALSE(row->IsCardShoot(1));
    EXPECT_TRUE(row->IsCardShoot(2));
    EXPECT_FALSE(row->IsCardShoot(3));
    EXPECT_EQ(row->GetShootCount(), 2);

    const std::array<CardByte, 5> tooMany{};
    // Five bytes are more than the four cards, so the call fails and the earlier selection stays.
    EXPECT_FALSE(row->ShootCards(tooMany.data(), 5));
    EXPECT_EQ(row->GetShootCount(), 2);
}

TEST(CardRowCards, BuffersAndPositionsOutOfRange)
{
    TableBed bed;
    auto* row = new CLE_GameCards(bed.root);
    const std::array<CardByte, 4> cards{0x11, 0x12, 0x13, 0x14};
    row->SetCardData(cards.data(), 4);
    const std::array<CardByte, 2> shoot{0x12, 0x14};
    row->ShootCards(shoot.data(), 2);

    std::array<CardByte, 4> buffer{};
    // A buffer smaller than the number of cards makes the copy return -1.
    EXPECT_EQ(row->GetAllCards(buffer.data(), 3), -1);
    EXPECT_EQ(row->GetAllCards(buffer.data(), 4), 4);
    EXPECT_EQ(buffer, cards);
    buffer.fill(0xAA);
    EXPECT_EQ(row->GetShootCards(buffer.data(), 1), -1);
    EXPECT_EQ(buffer[0], 0x12);                 // what fitted stays written
    EXPECT_EQ(buffer[1], 0xAA);
    EXPECT_EQ(row->GetUnShootCards(buffer.data(), 2), 2);
    EXPECT_EQ(buffer[0], 0x11);
    EXPECT_EQ(buffer[1], 0x13);
    // Positions past the end, up to the largest unsigned short, read as card 0.
    EXPECT_EQ(row->GetCard(4), 0);
    EXPECT_EQ(row->GetCard(65535), 0);
    EXPECT_FALSE(row->IsCardShoot(4));

    // No data with a count of 2 still makes two cards, each with byte 0.
    row->SetCardData(nullptr, 2);
    EXPECT_EQ(row->GetCardCount(), 2);
    EXPECT_EQ(row->GetCard(1), 0);
}

// A spacing, card width or cell size of 0 must never divide by zero.
TEST(CardRowCards, ZeroSpacingAndSizesKeepTheRowWhole)
{
    TableBed bed;
    auto* row = new CLE_GameCards(bed.root);
    const std::array<CardByte, 3> cards{0x11, 0x12, 0x13};
    row->SetCardData(cards.data(), 3);
    row->SetMaxWidth(100);
    row->SetCardHSpace(0);
    // A spacing of 0 stacks all three cards at x 0, so the row is one card wide.
    EXPECT_EQ(row->get_size(), CL_Size(70, 115));
    row->SetCardWidth(0);
    row->SetCardSize(CL_Size(0, 0));
    row->SetHorizontal(false);
    row->RecalcSize();
    row->SetCardHSpace(-5);
    EXPECT_EQ(row->GetCardCount(), 3);
    CL_Point position;
    row->GetCardPos(2, position);
    // With the sizes at 0 and a negative spacing, each card ends up in its own column, so card 2
    // is two line spacings across and at the shoot altitude.
    EXPECT_EQ(position, CL_Point(2 * 40, 20));
}

// Input --------------------------------------------------------------------------------

struct RowClick {
    const char* what;
    bool positively;
    bool leftCallback;
    int button;
    CL_Point at;            // in the row
    // -1 is reported for a click that hits no card.
    int reportedPosition;   // -2: no callback call
    bool firstSelected;
    bool secondSelected;
};

void PrintTo(const RowClick& value, std::ostream* os)
{
    *os << value.what;
}

class CardRowClicks : public testing::TestWithParam<RowClick> {};

TEST_P(CardRowClicks, ToggleOrReport)
{
    const RowClick& click = GetParam();
    TableBed bed;
    auto* row = new CLE_GameCards(bed.root);
    row->MoveTo(10, 10);
    const std::array<CardByte, 2> cards{0x11, 0x12};
    row->SetCardData(cards.data(), 2);
    row->SetPositively(click.positively);
    // It stays -2 unless a callback runs.
    int reported = -2;
    std::vector<std::pair<unsigned short, bool>> changes;
    if (click.leftCallback)
        row->FuncLeftClick().set([&](CLE_GameCards*, int position) { reported = position; });
    row->FuncRightClick().set([&](CLE_GameCards*, int position) { reported = position; });
    row->FuncSelectChanged().set([&](CLE_GameCards*, unsigned short i, bool on) { changes.emplace_back(i, on); });

    // The click position in the row is shifted by the row's own (10, 10).
    bed.Click(10 + click.at.x, 10 + click.at.y, click.button);

    EXPECT_EQ(reported, click.reportedPosition);
    EXPECT_EQ(row->IsCardShoot(0), click.firstSelected);
    EXPECT_EQ(row->IsCardShoot(1), click.secondSelected);
    const bool toggled = click.firstSelected || click.secondSelected;
    // Exactly one selection change is expected when a card is raised, and none otherwise.
    EXPECT_EQ(changes.size(), toggled ? 1u : 0u);
    if (toggled) {
        EXPECT_EQ(changes[0].first, click.firstSelected ? 0 : 1);
        EXPECT_TRUE(changes[0].second);
    }
}

// The cards span 0 to 69 and 20 to 89 across, and 20 to 114 down. At x 25 both overlap, and the
// second, drawn on top, takes the click. (5, 5) lies in the band above the cards, and the first
// card's top-left corner at (0, 20) does not count as a hit. With a left callback set, a left
// click reports the position instead of selecting.
INSTANTIATE_TEST_SUITE_P(Clicks, CardRowClicks, testing::Values(
    RowClick{"first card", true, false, CL_MOUSE_LEFT, {5, 50}, -2, true, false},
    RowClick{"second card covers the first", true, false, CL_MOUSE_LEFT, {25, 50}, -2, false, true},
    RowClick{"input off", false, false, CL_MOUSE_LEFT, {5, 50}, -2, false, false},
    RowClick{"top-left corner is outside", true, false, CL_MOUSE_LEFT, {0, 20}, -2, false, false},
    RowClick{"left callback replaces toggling", true, true, CL_MOUSE_LEFT, {25, 50}, 1, false, false},
    RowClick{"left callback off the cards", true, true, CL_MOUSE_LEFT, {5, 5}, -1, false, false},
    RowClick{"right click", true, false, CL_MOUSE_RIGHT, {25, 50}, 1, false, false},
    RowClick{"right click off the cards", true, false, CL_MOUSE_RIGHT, {5, 5}, -1, false, false}));

TEST(CardRowInput, EveryMessageIsConsumed)
{
    TableBed bed;
    auto* row = new CLE_GameCards(bed.root);
    // A press and a pointer enter are both consumed whether input is on or off.
    for (const bool positively : {false, true}) {
        row->SetPositively(positively);
        CL_InputEvent press;
        press.type = CL_InputEvent::pressed;
        CL_GUIMessage message = CL_GUIMessage::make_input(press, row);
        row->OnProcessMessage(message);
        EXPECT_TRUE(message.is_consumed());
        CL_GUIMessage enter = CL_GUIMessage::make_pointer(CL_GUIMessage::pointer_enter, row);
        row->OnProcessMessage(enter);
        EXPECT_TRUE(enter.is_consumed());
    }
}

TEST(CardRowSheet, LoadsFromAPictureFileWhenNoResourceHasTheName)
{
    TableBed bed;
    auto* row = new CLE_GameCards(bed.root);
    const std::filesystem::path file = bed.folder.Path() / "Images" / "Card.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(CellSheet(16, 5, CL_Size(70, 95)).save(QString::fromStdString(file.string())));
    // No resource has this name, so the sheet is read from the file.
    EXPECT_TRUE(row->LoadCardImage(file.string()));
    EXPECT_FALSE(row->LoadCardImage((bed.folder.Path() / "Images" / "Missing.png").string()));
    const CardByte card = 0x23;
    row->SetCardData(&card, 1);
    // The unmoved row places the card at (0, 20), so (35, 60) falls inside it and shows cell (3,
    // 2) of the 70 x 95 sheet.
    EXPECT_EQ(bed.Pixel(35, 60), CellColour(3, 2));  // the first sheet stays after a failed load
}
