#pragma once

#include <QImage>
#include <QSize>

class CardDeck;

// The card sheets of the table: every card in the cell that the view's card-face mapping
// gives it (one row per colour with the value as the column, the jokers and the back in
// the first column).
class CardSheetPainter {
public:
    static constexpr QSize NormalCell{80, 105};
    static constexpr QSize BigCell{119, 159};

    // The sheet's size in cells: enough columns and rows for every card of the game.
    static QSize GridSize();
    static QImage Paint(const CardDeck& deck, QSize cell);
};
