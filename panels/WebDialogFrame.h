#pragma once

#include <QMargins>
#include <QSize>

class CSkinDialog;
class QWidget;
struct HtmlCtrlNotify;

// What the web dialogs share about their frame: page sizes kept within the screen, and the
// one style bit a page may change.
namespace web_dialog_frame {

// The page size that fits on the window's screen inside the frame margins around it.
QSize ClampPageSize(const QWidget& window, QSize page, const QMargins& frame);
// The caption style on or off (the frame laid out again); false when it was already so.
bool SetCaptionShown(CSkinDialog& dialog, bool shown);
// A page takes the border (and with it the title band) away or gives it back; every other
// style bit it asks for is ignored.
bool ApplyPageBorder(CSkinDialog& dialog, const HtmlCtrlNotify& notify);

} // namespace web_dialog_frame
