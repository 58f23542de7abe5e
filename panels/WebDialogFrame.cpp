/*
 * Helpers the web dialogs share for fitting a page on the screen and for letting a page switch the
 * caption style.
 */
#include "panels/WebDialogFrame.h"

#include "panels/HtmlCtrlNotify.h"
#include "skin/CSkinDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace web_dialog_frame {

QSize ClampPageSize(const QWidget& window, QSize page, const QMargins& frame)
{
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1024 by 768 area is assumed.
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Each side is cut to the area left inside the frame, never below 1. Example: 1920 available,
    // frame 8 and 8, page 2000 gives 1904.
    return {std::min(page.width(), std::max(1, available.width() - frame.left() - frame.right())),
            std::min(page.height(), std::max(1, available.height() - frame.top() - frame.bottom()))};
}

bool SetCaptionShown(CSkinDialog& dialog, bool shown)
{
    const std::uint32_t style = shown ? dialog.WindowStyle() | WS_CAPTION : dialog.WindowStyle() & ~WS_CAPTION;
    if (style == dialog.WindowStyle())
        return false;
    // The frame is rebuilt for the new style, then the layout is redone and the dialog repainted.
    dialog.SetWindowStyle(style);
    dialog.InitFrame(style);
    dialog.OnSizeChanged();
    dialog.update();
    return true;
}

bool ApplyPageBorder(CSkinDialog& dialog, const HtmlCtrlNotify& notify)
{
    // When a notice both adds and removes the border, adding wins.
    if (notify.addStyle & HtmlCtrlNotify::BorderStyle)
        return SetCaptionShown(dialog, true);
    if (notify.removeStyle & HtmlCtrlNotify::BorderStyle)
        return SetCaptionShown(dialog, false);
    return false;
}

} // namespace web_dialog_frame
