/*
 * Reads the system palette's button, dark and light colours and draws an etched frame from the
 * light and dark ones.
 */
#include "skin/CSkinButtonTheme.h"

#include <QPainter>
#include <QPalette>

CSkinButtonTheme::CSkinButtonTheme(const QPalette& system)
{
    Reload(system);
}

void CSkinButtonTheme::Reload(const QPalette& system)
{
    face_ = system.color(QPalette::Button);
    shadow_ = system.color(QPalette::Dark);
    highlight_ = system.color(QPalette::Light);
}

void CSkinButtonTheme::DrawEtchedFrame(QPainter& painter, const QRect& frame) const
{
    // Frames narrower or shorter than 2 px draw nothing; save and restore keep the caller's pen
    // and brush.
    if (frame.width() < 2 || frame.height() < 2)
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(highlight_);
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
    painter.setPen(shadow_);
    // Drawn last, the shadow wins where the lines cross: for a 10 x 6 frame the shadow spans
    // pixels 0..8 by 0..4 and the highlight 1..9 by 1..5.
    painter.drawRect(frame.adjusted(0, 0, -2, -2));
    painter.restore();
}
