/*
 * Keeps an image button drawn pressed after an activating key press, until SetPushed(false) is
 * called. OnProcessMessage marks the button pushed before the base class sees the key. SetPushed
 * notifies the owner only when the state turns on.
 */
#include "widgets/CLE_ImagePushButton.h"

#include "cl/CL_GUIMessage.h"
#include "widgets/CLE_DeletionGuard.h"
#include "widgets/CLE_Notify.h"

CLE_ImagePushButton::CLE_ImagePushButton(CL_GUIComponent* parent)
    : CLE_ImageButton(parent)
{
    set_type_name("CLE_ImagePushButton");
}

void CLE_ImagePushButton::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    // Drawn pressed while either held or pushed, always in the enabled caption colour, and without
    // the sprite.
    RenderButton(gc, IsPressed() || pushed_, CaptionColourEnabled(), false);
}

void CLE_ImagePushButton::OnProcessMessage(CL_GUIMessage& message)
{
    if (is_enabled() && is_visible() && message.is_input()) {
        const CL_InputEvent& event = message.get_event();
        if (event.type == CL_InputEvent::pressed && IsActivatingKey(event)) {
            const CLE_DeletionGuard guard(*this);
            SetPushed(true);
            if (guard.Deleted())
                return;
        }
    }
    CLE_ImageButton::OnProcessMessage(message);
}

void CLE_ImagePushButton::SetPushed(bool pushed)
{
    // Setting the same state again neither notifies nor repaints.
    if (pushed_ == pushed)
        return;
    pushed_ = pushed;
    const CLE_DeletionGuard guard(*this);
    if (pushed)
        CLE_Notify(pushedCallback_, this);
    // The pushed callback may delete the button, so the repaint waits on the guard.
    if (!guard.Deleted())
        request_repaint();
}
