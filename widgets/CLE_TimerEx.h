#pragma once

#include "cl/CL_Point.h"
#include "widgets/CLE_Timer.h"

// The same countdown shown as hours, minutes and seconds, each a pair of digits at its own
// place over a background that carries the separators.
class CLE_TimerEx : public CLE_Timer {
public:
    explicit CLE_TimerEx(CL_GUIComponent* parent);

    void SetFieldPositions(const CL_Point& hours, const CL_Point& minutes, const CL_Point& seconds);
    void OnRender(CL_GraphicContext& gc, const CL_Rect& clip) override;

private:
    void DrawPair(CL_GraphicContext& gc, int value, const CL_Point& at) const;

    CL_Point hours_;
    CL_Point minutes_;
    CL_Point seconds_;
};
