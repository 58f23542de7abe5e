/*
 * Clamps rectangles into a screen's work area. WorkAreaAt finds the area under a point, and
 * KeepInside shifts a rectangle into that area without resizing it. KeepOnScreen and
 * KeepWindowOnScreen chain the two, for a bare rectangle and for a live window.
 */
#include "skin/ScreenPlacement.h"

#include "platform/KeepInside.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect WorkAreaAt(const QPoint& global)
{
    const QScreen* screen = QGuiApplication::screenAt(global);
    // A point off every screen falls back to the primary screen. With no screen at all, the empty
    // result makes KeepInside return its input unchanged.
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect KeepInside(const QRect& wanted, const QRect& area)
{
    if (area.isEmpty())
        return wanted;
    const int x = platform::KeepInsideSpan(wanted.x(), wanted.width(), area.x(), area.x() + area.width());
    const int y = platform::KeepInsideSpan(wanted.y(), wanted.height(), area.y(), area.y() + area.height());
    return QRect(QPoint(x, y), wanted.size());
}

QRect KeepOnScreen(const QRect& wanted, const QPoint& anchor)
{
    return KeepInside(wanted, WorkAreaAt(anchor));
}

void KeepWindowOnScreen(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect kept = KeepOnScreen(frame, frame.topLeft());
    // Only the correction is added to pos(), so the window moves by exactly what its frame needed.
    if (kept.topLeft() != frame.topLeft())
        window.move(window.pos() + (kept.topLeft() - frame.topLeft()));
}
