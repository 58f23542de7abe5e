#include "app/DisplayStart.h"
#include "game/CGameClientApp.h"
#include "panels/CHtmlCtrl.h"
#include "panels/CWebDlg.h"
#include "panels/WebEngineSandbox.h"

// The one application object, built before the program's entry like the framework's.
CGameClientApp theApp;

int main(int argc, char** argv)
{
    WebEngineSandbox::Prepare();
    const auto application = DisplayStart::OpenApplication(argc, argv);
    SetWebDialogFactory(&CWebDlg::Make);
    SetWebViewFactory(&CHtmlCtrl::MakeView);
    return theApp.Run(argc, argv);
}
