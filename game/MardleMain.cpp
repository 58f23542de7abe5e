#include "app/DisplayStart.h"
#include "app/StartWarmup.h"
#include "game/CGameClientApp.h"
#include "panels/BrowserModule.h"
#include "panels/WebEngineSandbox.h"

// The one application object, built before the program's entry like the framework's.
CGameClientApp theApp;

int main(int argc, char** argv)
{
    WebEngineSandbox::Prepare();
    StartWarmup warmup;
    const auto application = DisplayStart::OpenApplication(argc, argv);
    warmup.ApplicationOpened();
    InstallBrowserOnFirstUse();
    return theApp.Run(argc, argv);
}
