#include "app/DisplayStart.h"
#include "app/StartWarmup.h"
#include "game/CGameClientApp.h"
#include "panels/BrowserModule.h"
#include "panels/WebEngineSandbox.h"
#include "platform/TerminationSignals.h"

// The termination signals are the program's own before any of its other code runs, static
// objects included: a signal during the start ends the program in order too.
__attribute__((constructor(101))) static void CatchTerminationSignalsFirst()
{
    platform::TerminationSignals::InstallForProcess(CGameFrameApp::EndingBound);
}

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
