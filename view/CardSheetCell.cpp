/*
 * Maps a card byte to its sheet cell: 0x2A, colour 2 and value 10, gives column 10, row 1; a
 * colour outside 1 to 5 or a value of 0 gives the back.
 */
#include "view/CardSheetCell.h"

namespace {

constexpr CardByte SmallJoker = 0x5E;
constexpr CardByte BigJoker = 0x5F;
constexpr CardSheetCell Back{0, 2};

} // namespace

CardSheetCell CardSheetCell::Of(CardByte card)
{
    if (card == SmallJoker)
        return {0, 0};
    if (card == BigJoker)
        return {0, 1};
    const int colour = card >> 4;
    const int value = card & 0x0F;
    if (colour < 1 || colour > 5 || value < 1)
        return Back;
    return {value, colour - 1};
}
