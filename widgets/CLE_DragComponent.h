#pragma once

#include "cl/CL_Callback.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Point.h"

class CL_GraphicContext;
class CL_GUIMessage;

// A panel that the player moves by its top band: the base of the on-table dialogs.
class CLE_DragComponent : public CL_GUIComponent {
public:
    using DragCallback = CL_Callback_v1<CLE_DragComponent*>;

    static constexpr int DefaultDragAreaHeight = 30;

    explicit CLE_DragComponent(CL_GUIComponent* parent);
    ~CLE_DragComponent() override = default;

    virtual void OnProcessMessage(CL_GUIMessage& message);
    virtual void OnRender(CL_GraphicContext& gc, const CL_Rect& clip);
    // The band that starts a drag runs from the top down to the band height, inclusive.
    virtual bool IsInDragArea(CL_Point point);
    virtual void OnVisibilityChange(bool visible);

    void SetDragAreaHeight(int height) { dragAreaHeight_ = height; }
    void CenterAt(int x, int y);

    DragCallback& FuncMoved() { return moved_; }
    DragCallback& FuncDragEnd() { return dragEnd_; }

private:
    void ReleaseCaptureIfHeld();
    void DragTo(const CL_Point& pointer);

    int dragAreaHeight_ = DefaultDragAreaHeight;
    bool dragging_ = false;
    CL_Point dragStart_;
    DragCallback moved_;
    DragCallback dragEnd_;
};
