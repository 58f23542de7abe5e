#pragma once

#include "app/CGameFrameView.h"

// The table view of the game. It draws the frame view's default until the table's widgets,
// layout and drawing join it.
class CGameClientView : public CGameFrameView {
public:
    void ResetGameView() override;
};
