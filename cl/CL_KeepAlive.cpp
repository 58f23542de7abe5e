/*
 * Each step only runs the due timer callbacks and ignores the timeout.
 */
#include "cl/CL_KeepAlive.h"

#include "cl/CL_Timer.h"

void CL_KeepAlive::process(int)
{
    CL_Timer::process_due_timers();
}
