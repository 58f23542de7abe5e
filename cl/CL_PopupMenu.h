#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cl/CL_Callback.h"
#include "cl/CL_Point.h"
#include "cl/CL_PopupMenuItem.h"

class CL_GUIComponent;
class CL_PopupMenuWindow;

// A list of entries opened at a point. While it is open it takes all input; a click on an
// entry closes it and then fires the entry's callback, a press elsewhere or Escape closes it.
class CL_PopupMenu {
public:
    CL_PopupMenu();
    ~CL_PopupMenu();
    CL_PopupMenu(const CL_PopupMenu&) = delete;
    CL_PopupMenu& operator=(const CL_PopupMenu&) = delete;

    CL_PopupMenuItem insert_item(const std::string& text, int id = -1);
    void insert_separator();
    int get_item_count() const { return int(items_.size()); }
    CL_PopupMenuItem get_item_at(int index) const;

    int get_preferred_width() const;
    int get_preferred_height() const;
    // Opens the menu with its top-left corner at a screen point, above everything of
    // `owner`'s top-level window.
    void start(CL_GUIComponent* owner, const CL_Point& screen_position);
    void close();
    bool is_open() const;
    CL_Callback_v0& func_close() { return func_close_; }

private:
    void delete_window();
    void on_window_closed();

    std::vector<CL_PopupMenuItem> items_;
    CL_PopupMenuWindow* window_ = nullptr;
    std::weak_ptr<void> window_life_;
    CL_Callback_v0 func_close_;
};
