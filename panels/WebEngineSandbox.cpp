/*
 * Lets the browser engine start without its sandbox when run as root, and logs that once.
 */
#include "panels/WebEngineSandbox.h"

#include "platform/DebugOutput.h"

#include <cstdlib>
#include <unistd.h>

void WebEngineSandbox::Prepare()
{
    if (geteuid() != 0)
        return;
    // Overwrites any value already set.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
}

void WebEngineSandbox::Announce()
{
    // Evaluated once, so the warning is written at most once.
    static const bool said = [] {
        if (geteuid() != 0)
            return false;
        platform::DebugOutput::Write(RootWarning);
        return true;
    }();
    (void)said;
}
