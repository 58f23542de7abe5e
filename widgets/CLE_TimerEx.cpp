/*
 * Renders the base countdown as hours, minutes and seconds, each as two digit cells at its own set
 * position, while the base class does the counting.
 */
#include "widgets/CLE_TimerEx.h"

CLE_TimerEx::CLE_TimerEx(CL_GUIComponent* parent)
    : CLE_Timer(parent)
{
    set_type_name("CLE_TimerEx");
}

void CLE_TimerEx::SetFieldPositions(const CL_Point& hours, const CL_Point& minutes, const CL_Point& seconds)
{
    hours_ = hours;
    minutes_ = minutes;
    seconds_ = seconds;
    request_repaint();
}

void CLE_TimerEx::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    // Without a digit strip nothing is drawn, background included.
    if (digitStrip_.is_null())
        return;
    if (!background_.is_null())
        background_.draw(gc, 0, 0);
    const int rest = remaining_ > 0 ? remaining_ : 0;
    // For 3725 seconds this gives 1 hour, 2 minutes and 5 seconds, drawn as 01, 02 and 05.
    DrawPair(gc, rest / 3600, hours_);
    DrawPair(gc, rest % 3600 / 60, minutes_);
    DrawPair(gc, rest % 60, seconds_);
}

// A value of 100 or more has no tens picture: only its units digit is drawn.
void CLE_TimerEx::DrawPair(CL_GraphicContext& gc, int value, const CL_Point& at) const
{
    DrawDigit(gc, value / 10, at.x, at.y);
    // The units cell sits directly against the tens cell, one cell width to the right.
    DrawDigit(gc, value % 10, at.x + DigitWidth(), at.y);
}
