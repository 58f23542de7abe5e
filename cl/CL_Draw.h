#pragma once

#include "cl/CL_Color.h"
#include "cl/CL_Point.h"
#include "cl/CL_Rect.h"

class CL_GraphicContext;

// Plain shapes in one colour.
class CL_Draw {
public:
    static void fill(CL_GraphicContext& gc, const CL_Rect& rect, const CL_Colorf& color);
    // The outline just inside the rectangle.
    static void box(CL_GraphicContext& gc, const CL_Rect& rect, const CL_Colorf& color);
    static void line(CL_GraphicContext& gc, const CL_Point& from, const CL_Point& to, const CL_Colorf& color);
};
