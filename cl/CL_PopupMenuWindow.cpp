/*
 * Draws and drives an open popup menu whose rows are stacked below a kPadding margin, kRowHeight
 * per entry and kSeparatorHeight per separator. measure, row_at and on_render all walk the rows
 * this same way, so a change to one must be mirrored in the others. Keyboard input moves a hot row
 * that skips separators and disabled entries, while pointer movement tracks the row under the
 * mouse and a button release chooses it. Every way of closing runs through close_menu, which fires
 * func_closed at most once.
 */
#include "cl/CL_PopupMenuWindow.h"

#include <algorithm>

#include "cl/CL_Draw.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_GraphicContext.h"

namespace {

int RowHeight(const CL_PopupMenuItem& item)
{
    return item.is_separator() ? CL_PopupMenuWindow::kSeparatorHeight : CL_PopupMenuWindow::kRowHeight;
}

CL_Font& MenuFont(CL_GraphicContext& gc)
{
    // One font shared by every menu, built on the first call with whichever context asks first.
    static CL_Font font(gc, "宋体", 12);
    return font;
}

} // namespace

CL_PopupMenuWindow::CL_PopupMenuWindow(CL_GUIComponent* parent, std::vector<CL_PopupMenuItem> items)
    : CL_GUIComponent(parent), items_(std::move(items))
{
    set_type_name("popupmenu");
    func_render().set(this, &CL_PopupMenuWindow::on_render);
    func_process_message().set(this, &CL_PopupMenuWindow::on_message);
}

CL_Size CL_PopupMenuWindow::measure(const std::vector<CL_PopupMenuItem>& items)
{
    CL_GraphicContext gc;
    int width = 0;
    // Example: one text entry and one separator give a height of 8 + 20 + 7 = 35 and a width of
    // the text's width plus 32 pixels of margin.
    int height = 2 * kPadding;
    for (const CL_PopupMenuItem& item : items) {
        width = std::max(width, MenuFont(gc).get_text_size(gc, item.get_text()).width);
        height += RowHeight(item);
    }
    return {width + 8 * kPadding, height};
}

int CL_PopupMenuWindow::row_at(int y) const
{
    int top = kPadding;
    for (size_t i = 0; i < items_.size(); ++i) {
        const int bottom = top + RowHeight(items_[i]);
        if (y >= top && y < bottom) return int(i);
        top = bottom;
    }
    return -1;
}

void CL_PopupMenuWindow::on_render(CL_GraphicContext& gc, const CL_Rect&)
{
    const CL_Rect box(get_size());
    CL_Draw::fill(gc, box, CL_Colorf(0.96f, 0.96f, 0.96f));
    CL_Draw::box(gc, box, CL_Colorf(0.5f, 0.5f, 0.5f));
    CL_Font& font = MenuFont(gc);
    const CL_FontMetrics metrics = font.get_font_metrics();
    int top = kPadding;
    for (size_t i = 0; i < items_.size(); ++i) {
        const CL_PopupMenuItem& item = items_[i];
        const int height = RowHeight(item);
        if (item.is_separator()) {
            CL_Draw::fill(gc, CL_Rect(kPadding, top + height / 2, get_width() - kPadding, top + height / 2 + 1),
                          CL_Colorf(0.7f, 0.7f, 0.7f));
        } else {
            if (int(i) == hot_row_ && item.is_enabled()) {
                CL_Draw::fill(gc, CL_Rect(2, top, get_width() - 2, top + height), CL_Colorf(0.2f, 0.4f, 0.8f));
            }
            const CL_Colorf color = !item.is_enabled() ? CL_Colorf(0.5f, 0.5f, 0.5f)
                                    : int(i) == hot_row_ ? CL_Colorf(1.0f, 1.0f, 1.0f)
                                                         : CL_Colorf(0.0f, 0.0f, 0.0f);
            // Centres the font's line height in the row and draws from the baseline: a 20-pixel
            // row with a 14-pixel line and ascent 11 gives a baseline of top + 3 + 11.
            const int baseline = top + (height - metrics.get_height()) / 2 + metrics.get_ascent();
            font.draw_text(gc, float(4 * kPadding), float(baseline), item.get_text(), color);
        }
        top += height;
    }
}

void CL_PopupMenuWindow::on_message(CL_GUIMessage& message)
{
    // Consumed before anything else, so no component under the menu sees input while it is open.
    message.set_consumed();
    if (message.is_pointer()) {
        // The GUI closes an open menu on a press outside it and tells it so.
        if (message.get_pointer_type() == CL_GUIMessage::pointer_leave && get_gui_manager()->get_open_popup() != this) {
            close_menu();
        }
        return;
    }
    if (message.is_input()) on_input(message.get_event());
}

void CL_PopupMenuWindow::on_input(const CL_InputEvent& event)
{
    if (event.is_keyboard()) {
        if (event.type != CL_InputEvent::pressed) return;
        if (event.id == CL_KEY_ESCAPE) close_menu();
        if (event.id == CL_KEY_UP) move_selection(-1);
        if (event.id == CL_KEY_DOWN) move_selection(1);
        // With no hot row, choose receives -1 and does nothing.
        if (event.id == CL_KEY_ENTER || event.id == CL_KEY_SPACE) choose(hot_row_);
        return;
    }
    const int row = row_at(event.mouse_pos.y);
    if (event.type == CL_InputEvent::pointer_moved && row != hot_row_) {
        hot_row_ = row;
        request_repaint();
    }
    // A release, not a press, chooses, and the right button chooses as well as the left.
    if (event.type == CL_InputEvent::released && (event.id == CL_MOUSE_LEFT || event.id == CL_MOUSE_RIGHT)) choose(row);
}

void CL_PopupMenuWindow::move_selection(int step)
{
    const int count = int(items_.size());
    for (int n = 1; n <= count; ++n) {
        // With no hot row, the start lies just outside the list, so the first step lands on row 0
        // going down or on the last row going up. Adding 2 * count keeps the value non-negative
        // before the modulo: with 4 rows, hot row 0 and step -1, (0 - 1 + 8) % 4 = 3. If no row is
        // selectable the hot row stays as it was, and with no rows the loop does not run.
        const int row = ((hot_row_ < 0 ? (step > 0 ? -1 : count) : hot_row_) + step * n + 2 * count) % count;
        if (!items_[size_t(row)].is_separator() && items_[size_t(row)].is_enabled()) {
            hot_row_ = row;
            request_repaint();
            return;
        }
    }
}

void CL_PopupMenuWindow::choose(int row)
{
    if (row < 0 || row >= int(items_.size())) return;
    CL_PopupMenuItem item = items_[size_t(row)];
    if (item.is_separator() || !item.is_enabled()) return;
    // The entry is copied before closing, and the menu closes before the callback runs, so the
    // callback finds the menu already hidden and removed from the GUI's popup.
    close_menu();
    item.func_clicked().invoke();
}

void CL_PopupMenuWindow::close_menu()
{
    // Keeps a later close, such as a press outside after a choice, from firing func_closed a
    // second time.
    if (closed_) return;
    closed_ = true;
    get_gui_manager()->close_popup(this);
    set_visible(false);
    func_closed_.invoke();
}
