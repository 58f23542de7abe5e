#pragma once

#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>
#include <set>

namespace testing_support {

// Whether a list's cell shows a picture as the list draws it: a cell without one is drawn in
// its background colour alone.
inline bool CellShowsPicture(QTreeWidget& list, int row, int column)
{
    QTreeWidgetItem* item = list.topLevelItem(row);
    if (item == nullptr)
        return false;
    const QRect rowRect = list.visualItemRect(item);
    const QRect cell(list.header()->sectionViewportPosition(column), rowRect.top(), list.columnWidth(column),
                     rowRect.height());
    const QImage drawn = list.viewport()->grab(cell).toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            colours.insert(drawn.pixel(x, y));
    return colours.size() > 1;
}

} // namespace testing_support
