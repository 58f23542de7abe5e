#pragma once

class QWidget;

// Puts a window's centre on the centre of a reference: a child window over its parent's
// client area; a top-level window over the reference window when that is shown and not
// minimised, else over the primary screen's work area. The window is then moved back
// inside the work area of the reference's screen where it sticks out (right and bottom
// edges first, then left and top). Only moved: never resized, activated or raised.
void CenterWindowOver(QWidget& window, const QWidget* reference);
