/*
 * Constructs a top-level window, naming its type "window" and keeping focus local.
 */
#include "cl/CL_Window.h"

#include "cl/CL_GUIManager.h"

CL_Window::CL_Window(CL_GUIManager* manager, const std::string& title) : CL_GUIComponent(manager), title_(title)
{
    set_type_name("window");
    set_focus_policy(focus_local);
}
