#include "view/GetCardFaceCell.h"

#include <gtest/gtest.h>

#include "tests/widgets/WidgetTestBed.h"
#include "view/CardSheetCell.h"
#include "widgets/CLE_GameCards.h"

using widgets_test::CellColour;
using widgets_test::CellSheet;
using widgets_test::TableBed;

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
        const CardSheetCell cell = CardSheetCell::Of(byte);
        ASSERT_EQ(bed.Pixel(4, 20 + 6), CellColour(cell.column, cell.row)) << "card " << card;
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
