#pragma once

#include "widgets/CLE_ImageButton.h"

// An image button that also tells when it is held down and when it is let go.
class CLE_ImageButton_Pushed : public CLE_ImageButton {
public:
    using HeldCallback = CL_Callback_v2<CLE_ImageButton_Pushed*, bool>;

    explicit CLE_ImageButton_Pushed(CL_GUIComponent* parent);

    void OnProcessMessage(CL_GUIMessage& message) override;

    HeldCallback& FuncHeld() { return held_; }

private:
    // True when the held state changed for this message.
    bool HeldChange(const CL_GUIMessage& message, bool& held) const;

    HeldCallback held_;
};
