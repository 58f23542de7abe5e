#pragma once

#include <string_view>

#include "cl/CL_Point.h"
#include "cl/CL_Size.h"

// Which point of a rectangle a position refers to.
enum CL_Origin {
    origin_top_left,
    origin_top_center,
    origin_top_right,
    origin_center_left,
    origin_center,
    origin_center_right,
    origin_bottom_left,
    origin_bottom_center,
    origin_bottom_right
};

// The point of a rectangle of `size` that `origin` names, relative to its top-left corner.
CL_Pointf CL_OriginPoint(CL_Origin origin, const CL_Sizef& size);
// Parses the resource files' names ("top_left", "center", ...); unknown names give top-left.
CL_Origin CL_OriginFromName(std::string_view name);
