/*
 * Positions a component by its top-left corner or by its centre, keeping its current size.
 */
#include "widgets/CLE_Placement.h"

#include "cl/CL_GUIComponent.h"

void CLE_Placement::CenterAt(CL_GUIComponent& component, int x, int y)
{
    MoveTo(component, x - component.get_width() / 2, y - component.get_height() / 2);
}

void CLE_Placement::MoveTo(CL_GUIComponent& component, int x, int y)
{
    component.set_geometry(CL_Rect(CL_Point(x, y), component.get_size()));
}
