#pragma once

#include <QRect>

class QWidget;

// Keeps pop-ups wholly on the screen: menus, drop-down lists and windows opened near the
// pointer or beside another window.

// The work area (the screen less its task bars) of the screen holding `global`, else of the
// primary screen.
QRect WorkAreaAt(const QPoint& global);
// `wanted` moved inside `area` (right and bottom edges first, then left and top); its size
// is kept.
QRect KeepInside(const QRect& wanted, const QRect& area);
// `wanted` moved inside the work area of the screen holding `anchor` (the point it was
// asked to open at).
QRect KeepOnScreen(const QRect& wanted, const QPoint& anchor);
// Moves a top-level window, by its frame, inside the work area of the screen holding its
// top-left corner.
void KeepWindowOnScreen(QWidget& window);
