/*
 * Instance builds the single skin on its first call; the skin lives until exit.
 */
#include "skin/SkinAttributes.h"

SkinAttributes& SkinAttributes::Instance()
{
    static SkinAttributes skin;
    return skin;
}
