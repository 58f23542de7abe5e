/*
 * Lets a panel be dragged by its top band. A left press inside the band starts a drag and captures
 * the mouse. Pointer moves then translate the geometry by their distance from the press point and
 * report each move. A release ends the drag, frees the capture and reports the end. A visibility
 * change cancels the drag, and a disabled or hidden panel gives up any capture it holds.
 */
#include "widgets/CLE_DragComponent.h"

#include "cl/CL_Color.h"
#include "cl/CL_Draw.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_GUIMessage.h"
#include "cl/CL_InputCodes.h"
#include "widgets/CLE_Placement.h"
#include "widgets/CLE_Notify.h"

CLE_DragComponent::CLE_DragComponent(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("DrawComponent");
    func_process_message().set(this, &CLE_DragComponent::OnProcessMessage);
    func_render().set(this, &CLE_DragComponent::OnRender);
    func_visibility_change().set(this, &CLE_DragComponent::OnVisibilityChange);
}

bool CLE_DragComponent::IsInDragArea(CL_Point point)
{
    return point.y <= dragAreaHeight_;
}

void CLE_DragComponent::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    const CL_Colorf grey(CL_Color::gray());
    CL_Draw::box(gc, CL_Rect(0, 0, get_width(), get_height()), grey);
    CL_Draw::line(gc, CL_Point(0, dragAreaHeight_), CL_Point(get_width(), dragAreaHeight_), grey);
}

void CLE_DragComponent::OnVisibilityChange(bool)
{
    // Any visibility change clears the drag flag, so a panel shown again does not follow the
    // pointer until a new press.
    dragging_ = false;
}

void CLE_DragComponent::ReleaseCaptureIfHeld()
{
    if (get_gui_manager()->get_capture_component() == this)
        capture_mouse(false);
}

void CLE_DragComponent::OnProcessMessage(CL_GUIMessage& message)
{
    if (!is_enabled() || !is_visible()) {
        ReleaseCaptureIfHeld();
        return;
    }
    if (!message.is_input() || !message.get_event().is_pointer())
        return;
    const CL_InputEvent& event = message.get_event();
    if (event.type == CL_InputEvent::pressed && event.id == CL_MOUSE_LEFT) {
        if (IsInDragArea(event.mouse_pos)) {
            dragging_ = true;
            dragStart_ = event.mouse_pos;
            capture_mouse(true);
        }
    } else if (event.type == CL_InputEvent::released && dragging_) {
        dragging_ = false;
        capture_mouse(false);
        CLE_Notify(dragEnd_, this);
    } else if (event.type == CL_InputEvent::pointer_moved && dragging_) {
        DragTo(event.mouse_pos);
    }
}

void CLE_DragComponent::DragTo(const CL_Point& pointer)
{
    const CL_Rect geometry = get_geometry();
    if (const CL_GUIComponent* parent = get_parent_component()) {
        // The pointer arrives in widget coordinates; adding the top-left converts it to the
        // parent's. A move whose pointer lies outside the parent is dropped, so the panel only
        // follows while the pointer is over its parent.
        const CL_Point inParent = pointer + geometry.get_top_left();
        if (!CL_Rect(parent->get_size()).contains(inParent))
            return;
    }
    // dragStart_ stays at the press point in widget coordinates, so the grabbed spot remains under
    // the pointer. For example, a press at (10, 5) with the pointer at (14, 8) moves the panel by
    // (4, 3).
    set_geometry(geometry.translated(pointer - dragStart_));
    CLE_Notify(moved_, this);
}

void CLE_DragComponent::CenterAt(int x, int y)
{
    CLE_Placement::CenterAt(*this, x, y);
}
