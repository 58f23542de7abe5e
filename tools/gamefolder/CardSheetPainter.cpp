/*
 * Lays every card of CardDeck::SheetCards into a transparent grid, each rendered by the deck at
 * the cell size and placed at the column and row CardSheetCell::Of gives it.
 */
#include "tools/gamefolder/CardSheetPainter.h"

#include <QPainter>
#include <algorithm>

#include "tools/gamefolder/CardDeck.h"
#include "view/CardSheetCell.h"

QSize CardSheetPainter::GridSize()
{
    // The grid spans the highest column and row any sheet card uses, plus one each, so its size
    // follows the card-cell mapping.
    int columns = 0;
    int rows = 0;
    for (const CardByte card : CardDeck::SheetCards()) {
        const CardSheetCell cell = CardSheetCell::Of(card);
        columns = std::max(columns, cell.column + 1);
        rows = std::max(rows, cell.row + 1);
    }
    return {columns, rows};
}

QImage CardSheetPainter::Paint(const CardDeck& deck, QSize cell)
{
    const QSize grid = GridSize();
    QImage sheet(grid.width() * cell.width(), grid.height() * cell.height(), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    for (const CardByte card : CardDeck::SheetCards()) {
        const CardSheetCell at = CardSheetCell::Of(card);
        // Each card is rendered at exactly the cell size, so cells never overlap.
        painter.drawImage(at.column * cell.width(), at.row * cell.height(), deck.Render(card, cell));
    }
    return sheet;
}
