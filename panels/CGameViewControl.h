#pragma once

#include "panels/CGameFrameControl.h"

// The game's own side panel: the platform's panel in the game's looks. Its scroll bars are
// painted from the game's "Images/Frame/Scrollbar.bmp" in place of the platform's picture.
class CGameViewControl : public CGameFrameControl {
public:
    bool LoadSkinImages() override;
};
