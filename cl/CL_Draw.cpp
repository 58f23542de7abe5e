/*
 * Fills, outlines and lines on a graphic context's painter, with colours given as float channels.
 * Only fill tells the context that it covers a rectangle opaquely.
 */
#include "cl/CL_Draw.h"

#include <QPainter>

#include "cl/CL_GraphicContext.h"

namespace {

QColor ToQColor(const CL_Colorf& color)
{
    QColor c;
    c.setRgbF(color.r, color.g, color.b, color.a);
    return c;
}

} // namespace

void CL_Draw::fill(CL_GraphicContext& gc, const CL_Rect& rect, const CL_Colorf& color)
{
    if (rect.is_empty()) return;
    // Only a fully opaque fill marks its rectangle as covered, since through a translucent one
    // what lies below still shows.
    if (color.a >= 1.0f) gc.will_cover_opaque(rect);
    gc.painter().fillRect(QRect(rect.left, rect.top, rect.get_width(), rect.get_height()), ToQColor(color));
}

void CL_Draw::box(CL_GraphicContext& gc, const CL_Rect& rect, const CL_Colorf& color)
{
    if (rect.is_empty()) return;
    const QColor c = ToQColor(color);
    QPainter& painter = gc.painter();
    // Four one-pixel strips lie inside the rectangle, since right and bottom are exclusive: for
    // left 0 and right 10 the right strip is column 9.
    painter.fillRect(QRect(rect.left, rect.top, rect.get_width(), 1), c);
    painter.fillRect(QRect(rect.left, rect.bottom - 1, rect.get_width(), 1), c);
    painter.fillRect(QRect(rect.left, rect.top, 1, rect.get_height()), c);
    painter.fillRect(QRect(rect.right - 1, rect.top, 1, rect.get_height()), c);
}

void CL_Draw::line(CL_GraphicContext& gc, const CL_Point& from, const CL_Point& to, const CL_Colorf& color)
{
    QPainter& painter = gc.painter();
    // The pen stays set on the painter after this returns.
    painter.setPen(QPen(ToQColor(color), 1));
    painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}
