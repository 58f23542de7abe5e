#pragma once

#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"

class CL_GraphicContext;
class CLE_ImageButton;

// The pop-up with the code to scan for the mobile game; its close button hides it.
class CLE_QrCodeDlg : public CL_GUIComponent {
public:
    // Pictures from the game's image folder.
    explicit CLE_QrCodeDlg(CL_GUIComponent* parent);

    CLE_ImageButton* GetCloseButton() const { return close_; }

private:
    void Render(CL_GraphicContext& gc, const CL_Rect& clip);

    CL_Image background_;
    CLE_ImageButton* close_ = nullptr;
};
