#pragma once

#include "widgets/CLE_ImageButton.h"

// An image button that stays pushed once pressed, until its group pushes another one.
class CLE_ImagePushButton : public CLE_ImageButton {
public:
    using PushedCallback = CL_Callback_v1<CLE_ImagePushButton*>;

    explicit CLE_ImagePushButton(CL_GUIComponent* parent);

    void OnRender(CL_GraphicContext& gc, const CL_Rect& clip) override;
    void OnProcessMessage(CL_GUIMessage& message) override;

    void SetPushed(bool pushed);
    bool IsPushed() const { return pushed_; }
    PushedCallback& FuncPushed() { return pushedCallback_; }

private:
    bool pushed_ = false;
    PushedCallback pushedCallback_;
};
