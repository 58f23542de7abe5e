/*
 * Finds where a card's face sits in the card sheet: its sheet column and row multiplied by the
 * card width and height.
 */
#include "view/GetCardFaceCell.h"

#include "view/CardSheetCell.h"
#include "widgets/CLE_GameCards.h"

void GetCardFaceCell(CLE_GameCards* cards, CardByte card, CL_Point& cell)
{
    const CardSheetCell sheetCell = CardSheetCell::Of(card);
    cell = CL_Point(sheetCell.column * cards->GetCardWidth(), sheetCell.row * cards->GetCardHeight());
}
