/*
 * A radio button painted with QPainter as a ring, with a dot inside when selected, and an optional
 * caption beside it. Its group is kept exclusive by scanning the parent's children for other
 * CL_RadioButtons with the same group name. set_selected does this without callbacks, while a
 * completed click or key press goes through select_by_user and fires them. The caption font is
 * made on first use, so size queries work before the first paint.
 */
#include "cl/CL_RadioButton.h"

#include <QPainter>

#include "cl/CL_GraphicContext.h"

namespace {

constexpr int kMarkSize = 12;
constexpr int kTextGap = 4;

} // namespace

CL_RadioButton::CL_RadioButton(CL_GUIComponent* parent) : CL_GUIComponent(parent)
{
    set_type_name("radiobutton");
    set_focus_policy(focus_local);
    func_render().set(this, &CL_RadioButton::on_render);
    func_process_message().set(this, &CL_RadioButton::on_message);
}

void CL_RadioButton::set_text(const std::string& text)
{
    text_ = text;
    request_repaint();
}

void CL_RadioButton::set_selected(bool selected)
{
    if (selected_ == selected) return;
    // The others are cleared first, so the group never holds two selected buttons; unselecting
    // this one leaves the group with none.
    if (selected) unselect_group();
    selected_ = selected;
    request_repaint();
}

CL_RadioButton* CL_RadioButton::unselect_group()
{
    CL_GUIComponent* parent = get_parent_component();
    if (!parent) return nullptr;
    CL_RadioButton* previous = nullptr;
    for (CL_GUIComponent* sibling : parent->get_child_components()) {
        auto* radio = dynamic_cast<CL_RadioButton*>(sibling);
        // Only siblings under the same parent count; a button with the same group name under
        // another parent is left alone.
        if (!radio || radio == this || radio->group_ != group_ || !radio->selected_) continue;
        radio->selected_ = false;
        radio->request_repaint();
        // If several were selected, all are cleared and the last one found is returned.
        previous = radio;
    }
    return previous;
}

void CL_RadioButton::select_by_user()
{
    if (selected_) return;
    CL_RadioButton* previous = unselect_group();
    selected_ = true;
    request_repaint();
    // Callbacks run only after the state is final: the old button's func_unselected, then this
    // one's func_selected, then the group callback.
    if (previous) previous->func_unselected_.invoke();
    func_selected_.invoke();
    func_group_selection_changed_.invoke(this);
}

const CL_Font& CL_RadioButton::caption_font(CL_GraphicContext& gc) const
{
    if (font_.is_null()) font_ = CL_Font(gc, "宋体", 12);
    return font_;
}

CL_Size CL_RadioButton::get_preferred_size() const
{
    if (text_.empty()) return {kMarkSize, kMarkSize};
    const CL_Size text = caption_font(get_gc()).get_text_size(get_gc(), text_);
    return {kMarkSize + kTextGap + text.width, std::max(kMarkSize, text.height)};
}

void CL_RadioButton::on_render(CL_GraphicContext& gc, const CL_Rect&)
{
    // Drawn on the dialogs' dark pictures: a light ring, and in the chosen one a light dot,
    // so the filled mark reads as the chosen one.
    QPainter& painter = gc.painter();
    const QColor ink = is_enabled() ? QColor(240, 240, 240) : QColor(128, 128, 128);
    // Integer division happens before the conversion, so an odd leftover rounds down: a button 17
    // pixels high gives a top of 2.
    const double top = (get_height() - kMarkSize) / 2;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the 1.5-pixel pen, so the ring's stroke stays inside the 12-pixel square.
    painter.drawEllipse(QRectF(0.75, top + 0.75, kMarkSize - 1.5, kMarkSize - 1.5));
    if (selected_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QRectF(3, top + 3, kMarkSize - 6, kMarkSize - 6));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (text_.empty()) return;
    const CL_FontMetrics metrics = caption_font(gc).get_font_metrics();
    const float baseline = float((get_height() - metrics.get_height()) / 2 + metrics.get_ascent());
    // font_ is already set here, by the caption_font call just above.
    font_.draw_text(gc, float(kMarkSize + kTextGap), baseline, text_, CL_Colorf(1.0f, 1.0f, 1.0f));
}

void CL_RadioButton::on_message(CL_GUIMessage& message)
{
    if (!message.is_input() || !is_enabled()) return;
    const CL_InputEvent& event = message.get_event();
    const bool activating = (event.is_pointer() && event.id == CL_MOUSE_LEFT) ||
                            (event.is_keyboard() && (event.id == CL_KEY_SPACE || event.id == CL_KEY_ENTER));
    if (!activating) return;
    // A double click counts as a press, so a quick second click still completes a selection on its
    // release.
    if (event.type == CL_InputEvent::pressed || event.type == CL_InputEvent::doubleclick) {
        pressed_ = true;
        message.set_consumed();
    } else if (event.type == CL_InputEvent::released && pressed_) {
        pressed_ = false;
        message.set_consumed();
        select_by_user();
    }
}
