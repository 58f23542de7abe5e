#pragma once

#include "core/CardByte.h"

// Where a card's face sits in the table's card sheet: one row per colour with the value as
// the column, the jokers in the first column of the first two rows, and the back below them.
struct CardSheetCell {
    int column;
    int row;

    static CardSheetCell Of(CardByte card);
};
