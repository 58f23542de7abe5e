/*
 * Passes each of the two closing calls, invokable from scripts, to the callback given at
 * construction.
 */
#include "panels/CHtmlExternal.h"

CHtmlExternal::CHtmlExternal(Call closeWindow, Call endDialog, QObject* parent)
    : QObject(parent), closeWindow_(std::move(closeWindow)), endDialog_(std::move(endDialog))
{
}

void CHtmlExternal::closeWindow()
{
    closeWindow_();
}

void CHtmlExternal::endDialog()
{
    endDialog_();
}
