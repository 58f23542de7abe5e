#include "game/CGameClientApp.h"

#include "game/CGameClientDlg.h"

#include <new>

CGameFrameDlg* CGameClientApp::CreateMainDialog()
{
    return new (std::nothrow) CGameClientDlg();
}
