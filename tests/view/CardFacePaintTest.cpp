#include "view/GetCardFaceCell.h"

#include <gtest/gtest.h>

#include "tests/widgets/WidgetTestBed.h"
#include "widgets/CLE_GameCards.h"

using widgets_test::CellColour;
using widgets_test::CellSheet;
using widgets_test::TableBed;

namespace {

// The sheet's layout written out from its definition, apart from the code under test: one
// row per colour 0x10 to 0x50 with the value 1 to 15 as the column, the two jokers at the
// start of the first two rows, anything else face down.
CL_Point SheetCellFromTheTable(int card)
{
    if (card == 0x5E)
        return {0, 0};
    if (card == 0x5F)
        return {0, 1};
    const int colour = card & 0xF0;
    const int value = card & 0x0F;
    if (colour >= 0x10 && colour <= 0x50 && value >= 1)
        return {value, colour / 16 - 1};
    return {0, 2};
}

} // namespace

TEST(CardFacePaint, EveryCardByteShowsTheTablesSheetCell)
{
    TableBed bed;
    bed.AddImage("Card", CellSheet(16, 5, CL_Size(9, 13)));
    auto* row = new CLE_GameCards(bed.root);
    row->SetCardSize(CL_Size(9, 13));
    ASSERT_TRUE(row->LoadCardImage("Card"));
    row->FuncCardCell().set(&GetCardFaceCell);
    for (int card = 0; card < 256; ++card) {
        const auto byte = static_cast<CardByte>(card);
        row->SetCardData(&byte, 1);
        const CL_Point cell = SheetCellFromTheTable(card);
        ASSERT_EQ(bed.Pixel(4, 20 + 6), CellColour(cell.x, cell.y)) << "card " << card;
    }
}

TEST(CardFacePaint, CellsScaleWithTheRowsCardSize)
{
    TableBed bed;
    auto* row = new CLE_GameCards(bed.root);
    row->SetCardSize(CL_Size(119, 159));
    CL_Point cell;
    GetCardFaceCell(row, 0x1E, cell);
    EXPECT_EQ(cell, CL_Point(14 * 119, 0));
    GetCardFaceCell(row, 0x5D, cell);
    EXPECT_EQ(cell, CL_Point(13 * 119, 4 * 159));
    GetCardFaceCell(row, 0x5F, cell);
    EXPECT_EQ(cell, CL_Point(0, 159));
    GetCardFaceCell(row, 0x61, cell);
    EXPECT_EQ(cell, CL_Point(0, 2 * 159));
}
