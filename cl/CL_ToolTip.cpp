/*
 * Shows a text box for a GUI component, made lazily as a child of the owner's top-level component
 * and drawn by on_render(). Weak life tokens of the owner and of the box tell whether either was
 * deleted elsewhere before a pointer is used. show_delayed() arms a one-shot timer whose callback
 * calls show() with the saved position; show() and hide() stop it.
 */
#include "cl/CL_ToolTip.h"

#include "cl/CL_Draw.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_GraphicContext.h"
#include "platform/KeepInside.h"

namespace {

constexpr int kPadding = 3;

} // namespace

CL_ToolTip::CL_ToolTip(CL_GUIComponent* owner) : owner_(owner), owner_life_(owner ? owner->get_life_token() : std::weak_ptr<void>())
{
    delay_timer_.func_expired().set([this] { show(pending_position_); });
}

CL_ToolTip::~CL_ToolTip()
{
    delay_timer_.stop();
    // The box is deleted here only while its life token says it still exists.
    if (box_ && !box_life_.expired()) delete box_;
}

void CL_ToolTip::set_text(const std::string& text)
{
    text_ = text;
    if (is_visible()) box_->request_repaint();
}

CL_GUIComponent* CL_ToolTip::box()
{
    if (box_ && !box_life_.expired()) return box_;
    if (owner_life_.expired()) return nullptr;
    box_ = new CL_GUIComponent(owner_->get_top_level_component());
    box_life_ = box_->get_life_token();
    box_->set_type_name("tooltip");
    // It takes no input and stays hidden until show().
    box_->set_accept_input_msg(false);
    box_->set_visible(false);
    box_->func_render().set([this](CL_GraphicContext& gc, const CL_Rect&) { on_render(gc); });
    return box_;
}

void CL_ToolTip::show(const CL_Point& screen_position)
{
    delay_timer_.stop();
    CL_GUIComponent* component = box();
    if (!component || text_.empty()) return;
    CL_GraphicContext& gc = component->get_gc();
    // The font is made on the first show, when a graphic context is at hand.
    if (font_.is_null()) font_ = CL_Font(gc, "宋体", 12);
    const CL_Size text = font_.get_text_size(gc, text_);
    CL_GUIComponent* top = component->get_parent_component();
    // Moving the box after the last child draws it above its siblings.
    top->modify_child_zorder(component, top->get_last_child());
    // Below and right of the pointer, moved back inside the table where it would be cut.
    const CL_Size size(text.width + 2 * kPadding, font_.get_font_metrics().get_height() + 2 * kPadding);
    CL_Point place = top->screen_to_component_coords(screen_position);
    place.x = platform::KeepInsideSpan(place.x, size.width, 0, top->get_width());
    place.y = platform::KeepInsideSpan(place.y, size.height, 0, top->get_height());
    component->set_geometry(CL_Rect(place, size));
    component->set_visible(true);
    component->request_repaint();
}

void CL_ToolTip::show_delayed(const CL_Point& screen_position, int delay_ms)
{
    pending_position_ = screen_position;
    // A later call restarts the wait and replaces the position; negative delays become 0.
    delay_timer_.start(unsigned(std::max(delay_ms, 0)));
}

void CL_ToolTip::hide()
{
    delay_timer_.stop();
    if (box_ && !box_life_.expired()) box_->set_visible(false);
}

bool CL_ToolTip::is_visible() const
{
    return box_ && !box_life_.expired() && box_->is_visible();
}

void CL_ToolTip::on_render(CL_GraphicContext& gc)
{
    const CL_Rect area(box_->get_size());
    CL_Draw::fill(gc, area, CL_Colorf(1.0f, 1.0f, 0.88f));
    CL_Draw::box(gc, area, CL_Colorf(0.3f, 0.3f, 0.3f));
    // The text baseline sits one padding plus the ascent below the top.
    font_.draw_text(gc, float(kPadding), float(kPadding + font_.get_font_metrics().get_ascent()), text_,
                    CL_Colorf(0.0f, 0.0f, 0.0f));
}
