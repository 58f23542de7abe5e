/*
 * Counts seconds down over a background picture, drawing the remaining number with cells of a
 * digit strip. ShowTimer sets the count and shows the component, and the owner calls Update
 * regularly. Each time a second has passed, Update calls the second callback and lowers the count.
 * At zero it calls the time-out callback and hides the component. MsUntilNextCount tells the owner
 * how long until the next count.
 */
#include "widgets/CLE_Timer.h"

#include "cl/CL_System.h"
#include "widgets/CLE_DeletionGuard.h"
#include "widgets/CLE_Notify.h"
#include "widgets/CLE_Placement.h"

#include <limits>

namespace {

constexpr unsigned int SecondMs = 1000;

int DecimalDigits(int value)
{
    int digits = 1;
    // Example: 0 gives 1 digit and 305 gives 3.
    for (int rest = value / 10; rest != 0; rest /= 10)
        ++digits;
    return digits;
}

} // namespace

CLE_Timer::CLE_Timer(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("pp_timer");
    func_render().set(this, &CLE_Timer::OnRender);
}

void CLE_Timer::SetImg(const CL_Image& background, const CL_Image& digitStrip)
{
    background_ = background;
    digitStrip_ = digitStrip;
    if (!background_.is_null())
        set_geometry(CL_Rect(get_geometry().get_top_left(), background_.get_size()));
    request_repaint();
}

void CLE_Timer::ShowTimer(int seconds)
{
    lastTick_ = CL_System::get_time();
    remaining_ = seconds;
    request_repaint();
    set_visible(true);
}

void CLE_Timer::SetNumSpac(int pixels)
{
    digitGap_ = pixels;
    request_repaint();
}

void CLE_Timer::CenterAt(int x, int y)
{
    CLE_Placement::CenterAt(*this, x, y);
}

// The next second counts from the tick that noticed it, not from the last tick plus a
// second, so a late frame never makes two seconds pass at once.
unsigned int CLE_Timer::MsUntilNextCount(unsigned int now) const
{
    if (!is_visible() || remaining_ < 0)
        return std::numeric_limits<unsigned int>::max();
    // Unsigned subtraction keeps the elapsed time right even when the millisecond count wraps
    // round.
    const unsigned int since = now - lastTick_;
    return since >= SecondMs ? 0 : SecondMs - since;
}

void CLE_Timer::Update()
{
    if (!is_visible() || remaining_ < 0)
        return;
    const unsigned int now = CL_System::get_time();
    if (now - lastTick_ < SecondMs)
        return;
    lastTick_ = now;
    // The second callback may delete the timer; the guard ends the update before any member is
    // touched.
    const CLE_DeletionGuard guard(*this);
    CLE_Notify(second_, this);
    if (guard.Deleted())
        return;
    --remaining_;
    // Example: ShowTimer(3) repaints at 2 and 1. The third second reaches 0, calls the time-out
    // callback and hides the timer.
    if (remaining_ > 0) {
        request_repaint();
        return;
    }
    CLE_Notify(timeOut_, this);
    if (!guard.Deleted())
        set_visible(false);
}

void CLE_Timer::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    if (digitStrip_.is_null())
        return;
    if (!background_.is_null())
        background_.draw(gc, 0, 0);
    const int cell = DigitWidth();
    const int shown = remaining_ > 0 ? remaining_ : 0;
    const int digits = DecimalDigits(shown);
    // Centred as if there were no gap between the digits.
    int x = get_width() / 2 + cell * digits / 2 - cell;
    const int y = get_height() / 2 - DigitHeight() / 2;
    int rest = shown;
    for (int i = 0; i < digits; ++i) {
        DrawDigit(gc, rest % 10, x, y);
        rest /= 10;
        x -= cell + digitGap_;
    }
}

void CLE_Timer::DrawDigit(CL_GraphicContext& gc, int digit, int x, int y) const
{
    // A digit outside 0 to 9 draws nothing.
    if (digit < 0 || digit > 9)
        return;
    const int cell = DigitWidth();
    // Digit d is read from the strip d cells in from the left.
    digitStrip_.draw(gc, CL_Rect(digit * cell, 0, (digit + 1) * cell, DigitHeight()),
                     CL_Rect(x, y, x + cell, y + DigitHeight()));
}
