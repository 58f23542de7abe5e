/*
 * Tests CardSheetCell::Of, which places a card byte on the card sheet. The table covers the colour
 * rows 0x10 to 0x50, the two jokers at column 0, and the bytes that fall back to the face-down
 * cell at column 0, row 2. A sweep over all 256 bytes checks that no byte lands outside the
 * columns and rows the test allows.
 */
#include "view/CardSheetCell.h"

#include <gtest/gtest.h>

#include <ostream>

struct SheetCase {
    int card;
    int column;
    int row;
};

void PrintTo(const SheetCase& value, std::ostream* os)
{
    *os << "card " << value.card;
}

class CardSheetCellOf : public testing::TestWithParam<SheetCase> {};

TEST_P(CardSheetCellOf, PlacesTheFace)
{
    const CardSheetCell cell = CardSheetCell::Of(static_cast<CardByte>(GetParam().card));
    EXPECT_EQ(cell.column, GetParam().column);
    EXPECT_EQ(cell.row, GetParam().row);
}

// Example: 0x27 has colour 0x20, so row 1, and value 7, so column 7; 0x3C gives row 2, column 12.
INSTANTIATE_TEST_SUITE_P(Cards, CardSheetCellOf, testing::Values(
    SheetCase{0x00, 0, 2},  // face down
    SheetCase{0x11, 1, 0},  // ace of diamonds
    SheetCase{0x1D, 13, 0},
    SheetCase{0x1E, 14, 0},
    SheetCase{0x27, 7, 1},
    SheetCase{0x3C, 12, 2},
    SheetCase{0x4D, 13, 3},
    SheetCase{0x4E, 14, 3},
    SheetCase{0x5D, 13, 4},
    SheetCase{0x5E, 0, 0},  // small joker
    SheetCase{0x5F, 0, 1},  // big joker
    SheetCase{0x10, 0, 2},  // no value
    SheetCase{0x61, 0, 2},  // no colour
    SheetCase{0x0F, 0, 2},
    SheetCase{0xFF, 0, 2}));

TEST(CardSheetCell, EveryByteStaysInsideAFourteenByFiveSheet)
{
    // Every byte, including those the table skips, must stay within columns 0 to 15 and rows 0 to
    // 4.
    for (int card = 0; card < 256; ++card) {
        const CardSheetCell cell = CardSheetCell::Of(static_cast<CardByte>(card));
        EXPECT_GE(cell.column, 0);
        EXPECT_LE(cell.column, 15);
        EXPECT_GE(cell.row, 0);
        EXPECT_LE(cell.row, 4);
    }
}
