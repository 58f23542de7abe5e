#include "game/CGameClientView.h"

void CGameClientView::ResetGameView() {}
