/*
 * Forwards the table view's sound calls to the shared sound manager.
 */
#include "game/CCatalogueSound.h"

#include "panels/BassSndManager.h"

void CCatalogueSound::PlaySound(const std::string& name, int gender, int type)
{
    // Any non-zero type is passed on as true.
    GetBassSndManager().PlaySound(name, gender, type != 0);
}

void CCatalogueSound::EnableSound(bool enable)
{
    GetBassSndManager().EnableSound(enable);
}
