#pragma once

#include "cl/CL_Point.h"
#include "core/CardByte.h"

class CLE_GameCards;

// The card-cell callback the table gives every card row: where `card` sits in the row's
// card sheet, in pixels of the row's card size.
void GetCardFaceCell(CLE_GameCards* cards, CardByte card, CL_Point& cell);
