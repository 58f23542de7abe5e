/*
 * Each factory builds a message of one kind for a target and fills only that kind's field. The
 * other fields keep their defaults, and the message starts out not consumed.
 */
#include "cl/CL_GUIMessage.h"

CL_GUIMessage CL_GUIMessage::make_input(const CL_InputEvent& event, CL_GUIComponent* target)
{
    CL_GUIMessage message(input, target);
    message.event_ = event;
    return message;
}

CL_GUIMessage CL_GUIMessage::make_pointer(PointerType type, CL_GUIComponent* target)
{
    CL_GUIMessage message(pointer, target);
    message.pointer_type_ = type;
    return message;
}

CL_GUIMessage CL_GUIMessage::make_focus_change(FocusType type, CL_GUIComponent* target)
{
    CL_GUIMessage message(focus_change, target);
    message.focus_type_ = type;
    return message;
}
