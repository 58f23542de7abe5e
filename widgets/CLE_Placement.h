#pragma once

class CL_GUIComponent;

// Moves every table widget the same way; the size never changes.
class CLE_Placement {
public:
    // The centre lands on (x, y), halves rounded towards zero.
    static void CenterAt(CL_GUIComponent& component, int x, int y);
    static void MoveTo(CL_GUIComponent& component, int x, int y);
};
