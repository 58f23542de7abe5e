/*
 * Reports to the owner's held callback when the button is held down or let go, then hands the same
 * message to the base image button. HeldChange reads only the incoming message and the current
 * pressed state, and OnProcessMessage notifies under a deletion guard, so an owner that deletes
 * the button from the callback stops any further handling.
 */
#include "widgets/CLE_ImageButton_Pushed.h"

#include "cl/CL_GUIMessage.h"
#include "widgets/CLE_DeletionGuard.h"
#include "widgets/CLE_Notify.h"

CLE_ImageButton_Pushed::CLE_ImageButton_Pushed(CL_GUIComponent* parent)
    : CLE_ImageButton(parent)
{
    set_type_name("CLE_ImageButton_Pushed");
}

bool CLE_ImageButton_Pushed::HeldChange(const CL_GUIMessage& message, bool& held) const
{
    if (message.is_pointer()) {
        held = false;
        // A pointer leaving while the button shows pressed counts as a let-go; any other pointer
        // message changes nothing.
        return message.get_pointer_type() == CL_GUIMessage::pointer_leave && IsPressed();
    }
    if (!message.is_input() || !IsActivatingKey(message.get_event()))
        return false;
    const CL_InputEvent::Type type = message.get_event().type;
    held = type == CL_InputEvent::pressed;
    // IsPressed still shows the state from before this message, since the base class handles the
    // message afterwards.
    return held || (type == CL_InputEvent::released && IsPressed());
}

void CLE_ImageButton_Pushed::OnProcessMessage(CL_GUIMessage& message)
{
    if (!is_enabled() || !is_visible())
        return;
    bool held = false;
    if (HeldChange(message, held)) {
        const CLE_DeletionGuard guard(*this);
        CLE_Notify(held_, this, held);
        if (guard.Deleted())
            return;
    }
    CLE_ImageButton::OnProcessMessage(message);
}
