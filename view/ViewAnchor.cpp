/*
 * Maps an anchor kind to a point of the view through a fixed switch.
 */
#include "view/ViewAnchor.h"

CL_Point ViewAnchorPoint(int kind, int width, int height)
{
    switch (kind) {
    case 2: return {width / 2, 0};
    case 3: return {width, 0};
    case 4: return {0, height / 2};
    // A width of 101 and a height of 40 give (50, 20).
    case 5: return {width / 2, height / 2};
    case 6: return {width, height / 2};
    case 7: return {0, height};
    case 8: return {width / 2, height};
    case 9: return {width, height};
    default: return {0, 0};
    }
}
