#pragma once

#include "cl/CL_Point.h"

// The nine anchors of a view of width by height, kinds 1 to 9 row by row from the top left
// (halves truncated); any other kind is (0, 0).
CL_Point ViewAnchorPoint(int kind, int width, int height);
