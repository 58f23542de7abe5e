#pragma once

#include <cstdint>

#include "cl/CL_Callback.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"

class CL_GraphicContext;

// The countdown clock at a seat: a background with the remaining seconds drawn over it from
// a strip of ten digit cells. It counts whole seconds of the library clock while visible,
// reports each second and the time-out to its owner and hides itself when it runs out.
class CLE_Timer : public CL_GUIComponent {
public:
    using Callback = CL_Callback_v1<CLE_Timer*>;

    explicit CLE_Timer(CL_GUIComponent* parent);

    // The clock takes the background's size, keeping its top-left corner.
    void SetImg(const CL_Image& background, const CL_Image& digitStrip);
    // Starts counting `seconds` down from now and shows the clock.
    void ShowTimer(int seconds);
    int GetRemainTime() const { return remaining_; }
    void SetNumSpac(int pixels);
    void SetUserData(std::uint32_t data) { userData_ = data; }
    std::uint32_t GetUserData() const { return userData_; }
    Callback& FuncSecond() { return second_; }
    Callback& FuncTimeOut() { return timeOut_; }
    void CenterAt(int x, int y);

    virtual void OnRender(CL_GraphicContext& gc, const CL_Rect& clip);
    // Called by the owner on every frame tick.
    virtual void Update();
    // Milliseconds of the library clock from `now` until `Update` next counts a second (0:
    // at once); UINT_MAX while it counts nothing (hidden or run out).
    unsigned int MsUntilNextCount(unsigned int now) const;

protected:
    // Draws `digit` (0 to 9) from the strip with its top-left at (x, y).
    void DrawDigit(CL_GraphicContext& gc, int digit, int x, int y) const;
    int DigitWidth() const { return digitStrip_.get_width() / 10; }
    int DigitHeight() const { return digitStrip_.get_height(); }

    CL_Image background_;
    CL_Image digitStrip_;
    int remaining_ = 0;

private:
    int digitGap_ = 0;
    unsigned int lastTick_ = 0;
    std::uint32_t userData_ = 0;
    Callback second_;
    Callback timeOut_;
};
