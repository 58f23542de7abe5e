#include "view/GameDirectory.h"

#include "app/CGlobalOption.h"

// The options decide the folders once at start-up (tests point them at a staged tree), so
// the view's layouts and pictures come from the same folder as every other file.
std::string GetGameDirectory()
{
    return g_GlobalOption.GetGameFolder();
}

std::string GetGameImagesDirectory()
{
    return GetGameDirectory() + "Images/";
}
