#pragma once

#include <vector>

#include "cl/CL_Callback.h"
#include "cl/CL_Font.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_PopupMenuItem.h"

// The open menu on the screen: a plain box with one row per entry.
class CL_PopupMenuWindow : public CL_GUIComponent {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kSeparatorHeight = 7;
    static constexpr int kPadding = 4;

    CL_PopupMenuWindow(CL_GUIComponent* parent, std::vector<CL_PopupMenuItem> items);

    // Size the entries need with the menu font.
    static CL_Size measure(const std::vector<CL_PopupMenuItem>& items);
    // Fired once when the menu closes, by a choice, Escape or a press outside it.
    CL_Callback_v0& func_closed() { return func_closed_; }

private:
    void on_render(CL_GraphicContext& gc, const CL_Rect& clip);
    void on_message(CL_GUIMessage& message);
    void on_input(const CL_InputEvent& event);
    int row_at(int y) const;
    void move_selection(int step);
    void choose(int row);
    void close_menu();

    std::vector<CL_PopupMenuItem> items_;
    CL_Font font_;
    int hot_row_ = -1;
    bool closed_ = false;
    CL_Callback_v0 func_closed_;
};
