/*
 * Builds one overview image of a fixed 2010-pixel width: the table previews first when asked, then
 * every entry of the contents that carries a picture, filled left to right into rows. A first pass
 * fixes each tile's box and the row heights, so the sheet's height is known before anything is
 * drawn. A second pass paints each picture over a checkered ground, with a label giving its path
 * and its own pixel size.
 */
#include "tools/gamefolder/ContactSheet.h"

#include <QPainter>
#include <algorithm>

#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableLook.h"
#include "tools/gamefolder/TablePreview.h"

namespace {

constexpr int SheetWidth = 2010;
constexpr int TileWidth = 350;
constexpr int MaxPictureHeight = 220;
constexpr int LabelHeight = 18;
constexpr int Spacing = 10;

QSize Fitted(QSize size)
{
    // Shrinks a picture to fit 350×220 keeping its aspect ratio, but never enlarges it: 700×100
    // becomes 350×50, while 100×50 stays as it is.
    return size.scaled(std::min(size.width(), TileWidth), std::min(size.height(), MaxPictureHeight), Qt::KeepAspectRatio);
}

void Checkers(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, QColor(150, 150, 150));
    for (int y = area.top(); y < area.bottom(); y += 8) {
        // Each 8-pixel row starts its light squares 8 pixels further right than the row before,
        // giving a checker of 8-pixel squares over the grey fill.
        for (int x = area.left() + ((y - area.top()) / 8 % 2) * 8; x < area.right(); x += 16)
            painter.fillRect(QRect(x, y, 8, 8).intersected(area), QColor(190, 190, 190));
    }
}

} // namespace

QImage ContactSheet::Paint(const GameFolderContents& contents, const Options& options)
{
    // First each layout's table in play at its size, then every picture; laid out in rows
    // first to know the height.
    struct Tile {
        QString label;
        QImage picture;
        QRect box;
        QSize fitted;
    };
    std::vector<Tile> tiles;
    int x = Spacing;
    int y = Spacing;
    int rowHeight = 0;
    std::vector<std::pair<QString, QImage>> items;
    for (const TableLayout::Design& design : options.tablesInPlay ? TableLayout::Designs() : std::vector<TableLayout::Design>())
        items.emplace_back(design.file + QStringLiteral(" in play"), TablePreview(design).Paint(contents));
    for (const auto& entry : contents.Entries()) {
        if (!entry.picture.isNull())
            items.emplace_back(entry.path, entry.picture);
    }
    for (const auto& [label, picture] : items) {
        // Previews are recognised by their label suffix and kept at their own size, neither
        // magnified nor fitted.
        const bool preview = label.endsWith(QLatin1String(" in play"));
        const QSize fitted = preview ? picture.size() : Fitted(picture.size() * options.magnify);
        const int width = std::max(fitted.width(), options.minimumTileWidth);
        // A tile that would cross the right margin starts a new row below the tallest tile of the
        // current one; a row's first tile is placed even when wider than the sheet.
        if (x + width > SheetWidth - Spacing) {
            x = Spacing;
            y += rowHeight + Spacing;
            rowHeight = 0;
        }
        tiles.push_back({label, picture, QRect(x, y, width, fitted.height() + LabelHeight), fitted});
        x += width + Spacing;
        rowHeight = std::max(rowHeight, fitted.height() + LabelHeight);
    }
    // The last row's top plus its height and one margin gives the sheet's height.
    QImage sheet(SheetWidth, y + rowHeight + Spacing, QImage::Format_RGB32);
    sheet.fill(QColor(40, 44, 48));
    QPainter painter(&sheet);
    TableLook::Prepare(painter);
    painter.setFont(TableLook::Font(11));
    // Smooth scaling only at magnify 1, so magnified pictures keep hard pixel edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, options.magnify == 1);
    for (const Tile& tile : tiles) {
        const QImage& picture = tile.picture;
        const QRect area(tile.box.topLeft(), tile.fitted);
        Checkers(painter, area);
        painter.drawImage(area, picture);
        painter.setPen(QColor(220, 220, 220));
        // The label gives the picture's own size, not the fitted size it is shown at.
        const QString label = QStringLiteral("%1  %2x%3").arg(tile.label).arg(picture.width()).arg(picture.height());
        painter.drawText(QRect(tile.box.left(), area.bottom() + 2, tile.box.width() + Spacing, LabelHeight - 2),
                         Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    return sheet;
}
