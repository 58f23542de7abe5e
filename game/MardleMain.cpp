#include "app/DisplayStart.h"
#include "game/CGameClientApp.h"
#include "panels/BrowserModule.h"

// The one application object, built before the program's entry like the framework's.
CGameClientApp theApp;

int main(int argc, char** argv)
{
    const auto application = DisplayStart::OpenApplication(argc, argv);
    InstallBrowserOnFirstUse();
    return theApp.Run(argc, argv);
}
