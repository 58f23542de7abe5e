#pragma once

#include <string>

#include "cl/CL_Color.h"
#include "cl/CL_Point.h"
#include "cl/CL_Rect.h"

class CL_Font;
class CL_GraphicContext;
class CL_GUIComponent;
class CL_Image;

// How the table's painters place a text or a number against a point or a rectangle.
// Centre wins over right, middle over bottom; 0 is left and top.
enum TextAlignFlags {
    TextAlignCenter = 1,
    TextAlignRight = 2,
    TextAlignMiddle = 4,
    TextAlignBottom = 8,
};

// An integer drawn with a strip of twelve equal cells: the digits 0 to 9, then plus and minus.
inline constexpr int DigitStripCells = 12;
void DrawDigitStrip(CL_GraphicContext& gc, const CL_Image& strip, int x, int y, int value, bool showSign,
                    int flags);
// One line anchored at a point, its top at the point's y.
void DrawAlignedText(CL_GraphicContext& gc, const CL_Font& font, const CL_Point& point, const std::string& text,
                     const CL_Colorf& colour, int flags);
// One line placed in a rectangle; with a clip component the drawing is clipped to the rectangle.
void DrawTextInRect(CL_GraphicContext& gc, const CL_Font& font, const CL_Rect& rect, const std::string& text,
                    const CL_Colorf& colour, int flags, CL_GUIComponent* clipComponent = nullptr);
// Lines that fit the rectangle's width, counted in GBK units of the font's average width.
void DrawWrappedText(CL_GraphicContext& gc, const CL_Font& font, const CL_Rect& rect, const std::string& text,
                     const CL_Colorf& colour, unsigned char lineGap, int flags);
// One line cut to the rectangle's width and ended with "..." when it does not fit.
void DrawTextEllipsis(CL_GraphicContext& gc, const CL_Font& font, const CL_Rect& rect, const std::string& text,
                      const CL_Colorf& colour, int flags);
