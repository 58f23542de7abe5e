#pragma once

#include <memory>
#include <string>

#include "cl/CL_Color.h"
#include "cl/CL_FontDescription.h"
#include "cl/CL_FontMetrics.h"
#include "cl/CL_Point.h"
#include "cl/CL_Size.h"

class QFont;
class CL_GraphicContext;

// A system font, shared by every copy of the handle. Text is UTF-8; it is drawn on one line
// with its baseline at the given y. The height it was asked for is both its cell height (ascent
// plus descent) and its em: a Chinese character advances exactly that height, as on the original
// platform, and the positions written for that platform's texts count on it.
class CL_Font {
public:
    CL_Font();
    CL_Font(CL_GraphicContext& gc, const std::string& typeface, int height);
    CL_Font(CL_GraphicContext& gc, const CL_FontDescription& description);

    bool is_null() const;
    void draw_text(CL_GraphicContext& gc, float x, float y, const std::string& text,
                   const CL_Colorf& color = CL_Colorf(1.0f, 1.0f, 1.0f)) const;
    void draw_text(CL_GraphicContext& gc, const CL_Pointf& position, const std::string& text,
                   const CL_Colorf& color = CL_Colorf(1.0f, 1.0f, 1.0f)) const;
    // Width of the advances and the cell height; an empty text measures 0 by 0.
    CL_Size get_text_size(CL_GraphicContext& gc, const std::string& text) const;
    CL_FontMetrics get_font_metrics(CL_GraphicContext& gc) const;
    CL_FontMetrics get_font_metrics() const;
    // Byte index of the last byte of the character at `point`, the text's top-left at (0, 0)
    // and lines split at '\n'; each earlier line counts its length plus 1. -1 when no
    // character is there.
    int get_character_index(CL_GraphicContext& gc, const std::string& text, const CL_Point& point) const;

    const QFont& get_qfont() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};
