#pragma once

#include "app/CGameFrameApp.h"

// The program's application: the frame's start-up with the game's main dialog.
class CGameClientApp : public CGameFrameApp {
public:
    CGameFrameDlg* CreateMainDialog() override;
};
