#pragma once

#include <functional>

#include "cl/CL_Image.h"
#include "cl/CL_Size.h"

class CL_GraphicContext;

// The part of a component's drawing that seldom changes (a table's felt, frame and
// decorations), painted once into its own picture and from then on drawn as one copy, however
// many translucent pictures it holds. The layer is painted over black, as every repainted area
// starts, so it comes out opaque and gives the pixels that painting it in place gives; being
// opaque, it is not written where components painted after it cover it opaquely.
class CL_CachedLayer {
public:
    using Painter = std::function<void(CL_GraphicContext&)>;

    // Draws the layer with its top left corner at (0, 0) of `gc`'s current coordinates; paints
    // it first with `paint`, at `size`, when it was not yet painted at that size. Whatever the
    // painter draws must depend on the size alone.
    void draw(CL_GraphicContext& gc, const CL_Size& size, const Painter& paint);

private:
    CL_Image layer_;
};
