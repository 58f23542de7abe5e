#pragma once

#include <string>

#include "cl/CL_Callback.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Point.h"
#include "cl/CL_Slot.h"
#include "cl/CL_Sprite.h"

class CL_GraphicContext;
class CL_ResourceManager;

// A frame animation (a sprite of the library) played inside a component: the effects at
// the seats, the gift and reward animations and the GUI-XML element "aniframe". It moves on
// only when its owner calls Update from the frame tick.
class CLE_AniFrame : public CL_GUIComponent {
public:
    using FinishedCallback = CL_Callback_v1<CLE_AniFrame*>;

    explicit CLE_AniFrame(CL_GUIComponent* parent);

    // A non-null sprite sizes the widget to itself and reports its end to OnAnimationFinished.
    void SetSprite(const CL_Sprite& sprite);
    // False, and the widget left without a sprite, when the resources hold no such sprite.
    bool LoadSprite(CL_GraphicContext& gc, const std::string& resourceName, CL_ResourceManager* resources);
    const CL_Sprite& GetSprite() const { return sprite_; }
    bool HasSprite() const { return !sprite_.is_null(); }
    // From the first frame again, and shown.
    void ShowAndReStart();
    void FitToSprite();
    void MoveTo(const CL_Point& point);
    void CenterAt(int x, int y);
    // Where the sprite is drawn so that it fills the widget, from its alignment.
    CL_Pointf GetDrawOffset() const { return drawOffset_; }

    FinishedCallback& FuncFinished() { return finished_; }

    // Advances by the elapsed milliseconds; -1 takes the time from the library clock.
    virtual void Update(int elapsedMs);
    virtual void OnRender(CL_GraphicContext& gc, const CL_Rect& clip);
    virtual void OnAnimationFinished();

private:
    void DeriveDrawOffset();

    CL_Sprite sprite_;
    CL_Pointf drawOffset_;
    CL_Slot finishedSlot_;
    FinishedCallback finished_;
};
