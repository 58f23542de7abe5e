#include "tools/gamefolder/ContactSheet.h"

#include <QPainter>
#include <algorithm>

#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableLook.h"

namespace {

constexpr int SheetWidth = 1800;
constexpr int TileWidth = 350;
constexpr int MaxPictureHeight = 220;
constexpr int LabelHeight = 18;
constexpr int Spacing = 10;

QSize Fitted(QSize size)
{
    return size.scaled(std::min(size.width(), TileWidth), std::min(size.height(), MaxPictureHeight), Qt::KeepAspectRatio);
}

void Checkers(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, QColor(150, 150, 150));
    for (int y = area.top(); y < area.bottom(); y += 8) {
        for (int x = area.left() + ((y - area.top()) / 8 % 2) * 8; x < area.right(); x += 16)
            painter.fillRect(QRect(x, y, 8, 8).intersected(area), QColor(190, 190, 190));
    }
}

} // namespace

QImage ContactSheet::Paint(const GameFolderContents& contents)
{
    // Lay the tiles out in rows first to know the height.
    struct Tile {
        const GameFolderContents::Entry* entry;
        QRect box;
    };
    std::vector<Tile> tiles;
    int x = Spacing;
    int y = Spacing;
    int rowHeight = 0;
    for (const auto& entry : contents.Entries()) {
        if (entry.picture.isNull())
            continue;
        const QSize fitted = Fitted(entry.picture.size());
        const int width = std::max(fitted.width(), 170);
        if (x + width > SheetWidth - Spacing) {
            x = Spacing;
            y += rowHeight + Spacing;
            rowHeight = 0;
        }
        tiles.push_back({&entry, QRect(x, y, width, fitted.height() + LabelHeight)});
        x += width + Spacing;
        rowHeight = std::max(rowHeight, fitted.height() + LabelHeight);
    }
    QImage sheet(SheetWidth, y + rowHeight + Spacing, QImage::Format_RGB32);
    sheet.fill(QColor(40, 44, 48));
    QPainter painter(&sheet);
    TableLook::Prepare(painter);
    painter.setFont(TableLook::Font(11));
    for (const Tile& tile : tiles) {
        const QImage& picture = tile.entry->picture;
        const QSize fitted = Fitted(picture.size());
        const QRect area(tile.box.topLeft(), fitted);
        Checkers(painter, area);
        painter.drawImage(area, picture);
        painter.setPen(QColor(220, 220, 220));
        const QString label = QStringLiteral("%1  %2x%3").arg(tile.entry->path).arg(picture.width()).arg(picture.height());
        painter.drawText(QRect(tile.box.left(), area.bottom() + 2, tile.box.width() + Spacing, LabelHeight - 2),
                         Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    return sheet;
}
