/*
 * The module's export: installs its own web-dialog and web-view factories.
 */
#include "panels/BrowserModule.h"
#include "panels/CHtmlCtrl.h"
#include "panels/CWebDlg.h"

extern "C" __attribute__((visibility("default"))) void MardleInstallBrowser()
{
    SetWebDialogFactory(&CWebDlg::Make);
    SetWebViewFactory(&CHtmlCtrl::MakeView);
}
