#include "panels/CGameViewControl.h"

#include "app/CGlobalOption.h"

namespace {

constexpr const char* GameScrollBarPicture = "Images/Frame/Scrollbar.bmp";

} // namespace

bool CGameViewControl::LoadSkinImages()
{
    LoadScrollBarPicture(g_GlobalOption.GetGameFolder() + GameScrollBarPicture);
    return true;
}
