/*
 * Moves a widget so that its centre falls on the centre of a reference rectangle, then keeps it
 * inside the bounding work area. The reference and the bounds are both chosen from whether the
 * widget is a child or a top-level window.
 */
#include "app/CenterWindow.h"

#include "skin/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QRect PrimaryWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Gives an empty rectangle when there is no primary screen.
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect WorkAreaOf(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    return screen != nullptr ? screen->availableGeometry() : PrimaryWorkArea();
}

// The rectangle in the coordinates the window is moved in.
QRect ReferenceArea(const QWidget& window, const QWidget* reference)
{
    // A child is moved in its parent's coordinates, so the parent's own rectangle is used here.
    if (!window.isWindow() && window.parentWidget() != nullptr)
        return window.parentWidget()->rect();
    if (reference != nullptr && reference->isVisible() && !reference->window()->isMinimized()) {
        if (reference->isWindow())
            return reference->frameGeometry();
        return QRect(reference->mapToGlobal(QPoint(0, 0)), reference->size());
    }
    return PrimaryWorkArea();
}

} // namespace

void CenterWindowOver(QWidget& window, const QWidget* reference)
{
    const QRect area = ReferenceArea(window, reference);
    QRect bounds;
    if (!window.isWindow() && window.parentWidget() != nullptr)
        bounds = area;
    else
        bounds = reference != nullptr ? WorkAreaOf(*reference) : PrimaryWorkArea();
    const QSize size = window.isWindow() ? window.frameGeometry().size() : window.size();
    const QPoint centre(area.left() + area.width() / 2, area.top() + area.height() / 2);
    // Example: an area of 1000x800 at the origin and a 400x300 window give a centre of (500,400)
    // and a top-left of (300,250).
    const QRect placed(centre - QPoint(size.width() / 2, size.height() / 2), size);
    window.move(KeepInside(placed, bounds).topLeft());
}
