#pragma once

#include <string>

#include "cl/CL_Callback.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"
#include "cl/CL_Point.h"

class CL_GraphicContext;

// A score that rises from a seat and fades: fully opaque for its first 20 updates, fading
// over the next 25, hidden on the 46th, 45 pixels above where it started.
class CLE_FloatScore : public CL_GUIComponent {
public:
    using FinishedCallback = CL_Callback_v1<CLE_FloatScore*>;

    static constexpr int StartAlpha = 455;
    static constexpr int DefaultAlphaStep = -10;
    static constexpr float DefaultRise = 1.0f;
    // The widget's width per cell is the strip's width divided by this.
    static constexpr int WidgetCellsPerStrip = 11;

    explicit CLE_FloatScore(CL_GUIComponent* parent);

    // The digit strip, a resource of the GUI or a picture file; false when neither loads.
    bool LoadImage(const std::string& name);
    // Starts the score centred horizontally on the point, its top on the point's y; false
    // without a strip.
    bool Show(int value, const CL_Pointf& point);

    // One step of the rise and the fade; false once the score has faded out (or was
    // deleted by the finished callback), true while it goes on.
    virtual bool Update();
    virtual void OnRender(CL_GraphicContext& gc, const CL_Rect& clip);

    int GetValue() const { return value_; }
    int GetAlpha() const { return alpha_; }
    CL_Pointf GetPosition() const { return position_; }
    void SetRise(float rise) { rise_ = rise; }
    void SetAlphaStep(int step) { alphaStep_ = step; }

    FinishedCallback& FuncFinished() { return finished_; }

private:
    void Place();

    CL_Image strip_;
    int value_ = 0;
    int alpha_ = 0;
    CL_Pointf position_;
    float rise_ = DefaultRise;
    int alphaStep_ = DefaultAlphaStep;
    FinishedCallback finished_;
};
