/*
 * Keeps a popup menu's entries and shows them in a CL_PopupMenuWindow, which it creates anew on
 * each start and holds by raw pointer. A weak life token lets it notice when the window's
 * top-level parent has already destroyed that window. The window reports its own closing through
 * func_closed, which the menu forwards as func_close. close() instead hides and unregisters the
 * window itself and fires func_close directly.
 */
#include "cl/CL_PopupMenu.h"

#include <algorithm>

#include "cl/CL_GUIComponent.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_PopupMenuWindow.h"
#include "platform/KeepInside.h"

CL_PopupMenu::CL_PopupMenu() = default;

CL_PopupMenu::~CL_PopupMenu()
{
    delete_window();
}

CL_PopupMenuItem CL_PopupMenu::insert_item(const std::string& text, int id)
{
    items_.push_back(CL_PopupMenuItem::make(text, id, false));
    // The returned handle shares the stored entry, so setting its text, enabled state or click
    // callback changes the menu's own entry, even after the menu is opened.
    return items_.back();
}

void CL_PopupMenu::insert_separator()
{
    items_.push_back(CL_PopupMenuItem::make({}, -1, true));
}

CL_PopupMenuItem CL_PopupMenu::get_item_at(int index) const
{
    // Out of range gives a null item, whose getters return -1, empty text and false.
    if (index < 0 || index >= int(items_.size())) return {};
    return items_[size_t(index)];
}

int CL_PopupMenu::get_preferred_width() const
{
    return CL_PopupMenuWindow::measure(items_).width;
}

int CL_PopupMenu::get_preferred_height() const
{
    return CL_PopupMenuWindow::measure(items_).height;
}

void CL_PopupMenu::start(CL_GUIComponent* owner, const CL_Point& screen_position)
{
    if (!owner) return;
    // Starting again replaces the previous window, so a menu never has two windows at once.
    delete_window();
    CL_GUIComponent* top = owner->get_top_level_component();
    window_ = new CL_PopupMenuWindow(top, items_);
    window_life_ = window_->get_life_token();
    window_->set_owner_component(owner);
    window_->func_closed().set(this, &CL_PopupMenu::on_window_closed);
    // The same measure the window uses, so the window's geometry matches the rows it paints and
    // hit-tests.
    const CL_Size size = CL_PopupMenuWindow::measure(items_);
    // Kept inside the window, so no entry lies where the pointer cannot reach it.
    CL_Point place = top->screen_to_component_coords(screen_position);
    place.x = platform::KeepInsideSpan(place.x, size.width, 0, top->get_width());
    place.y = platform::KeepInsideSpan(place.y, size.height, 0, top->get_height());
    window_->set_geometry(CL_Rect(place, size));
    top->get_gui_manager()->open_popup(window_);
}

void CL_PopupMenu::close()
{
    if (!is_open()) return;
    // This path does not go through the window's close_menu, so func_closed is not fired, and
    // func_close is invoked here instead.
    window_->get_gui_manager()->close_popup(window_);
    window_->set_visible(false);
    func_close_.invoke();
}

bool CL_PopupMenu::is_open() const
{
    // All three are needed: a window pointer whose top-level parent is gone, or one that is
    // hidden, counts as closed.
    return window_ && !window_life_.expired() && window_->is_visible();
}

void CL_PopupMenu::on_window_closed()
{
    func_close_.invoke();
}

void CL_PopupMenu::delete_window()
{
    // The window may already have died with its top-level window.
    if (window_ && !window_life_.expired()) delete window_;
    window_ = nullptr;
}
