#pragma once

#include <memory>
#include <string>

#include "cl/CL_Font.h"
#include "cl/CL_Point.h"
#include "cl/CL_Timer.h"

class CL_GUIComponent;

// A small text box shown above everything of its owner's top-level window, at once or
// after a delay. It takes no input.
class CL_ToolTip {
public:
    explicit CL_ToolTip(CL_GUIComponent* owner);
    ~CL_ToolTip();
    CL_ToolTip(const CL_ToolTip&) = delete;
    CL_ToolTip& operator=(const CL_ToolTip&) = delete;

    void set_text(const std::string& text);
    const std::string& get_text() const { return text_; }
    // At a screen point.
    void show(const CL_Point& screen_position);
    void show_delayed(const CL_Point& screen_position, int delay_ms);
    void hide();
    bool is_visible() const;

private:
    CL_GUIComponent* box();
    void on_render(CL_GraphicContext& gc);

    CL_GUIComponent* owner_;
    std::weak_ptr<void> owner_life_;
    CL_GUIComponent* box_ = nullptr;
    std::weak_ptr<void> box_life_;
    std::string text_;
    CL_Point pending_position_;
    CL_Timer delay_timer_;
    CL_Font font_;
};
