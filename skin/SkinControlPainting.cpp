/*
 * Paints the flat frame from the control's palette and two platform colour values, filling the
 * inside first when asked.
 */
#include "skin/SkinControlPainting.h"

#include "skin/SkinColor.h"

#include <QPainter>
#include <QWidget>

void PaintFlatFrame(QPainter& painter, const QWidget& control, std::uint32_t border, std::uint32_t hoverBorder,
                    bool lit, bool fill)
{
    const QPalette& colours = control.palette();
    const bool enabled = control.isEnabled();
    const QRect box = control.rect();
    if (fill)
        painter.fillRect(box, enabled ? colours.color(QPalette::Active, QPalette::Base) : colours.color(QPalette::Button));
    painter.setPen(enabled ? ColorFromColorRef(lit ? hoverBorder : border) : colours.color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    // The rect shrinks by one because a one-pixel outline reaches one pixel past the right and
    // bottom of the rect it is given.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}
