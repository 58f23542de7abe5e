#pragma once

#include <functional>

#include "cl/CL_Image.h"
#include "cl/CL_Size.h"

class CL_GraphicContext;

// Drawing that seldom changes, painted once into its own picture and from then on drawn as
// one picture, however many pictures it holds. Over a black ground (a table's felt, frame and
// decorations) the layer comes out opaque and gives the pixels that painting it in place gives,
// as every repainted area starts black; being opaque, it is not written where components
// painted after it cover it opaquely. Over a transparent ground (a row of overlapping cards) it
// keeps its own alpha and is blended over whatever lies below; where translucent pixels of the
// drawing overlap each other a channel may differ by one from painting them in place.
class CL_CachedLayer {
public:
    using Painter = std::function<void(CL_GraphicContext&)>;
    enum class Ground { black, transparent };

    explicit CL_CachedLayer(Ground ground = Ground::black) : ground_(ground) {}

    // Draws the layer with its top left corner at (0, 0) of `gc`'s current coordinates; paints
    // it first with `paint`, at `size`, when it was not yet painted at that size or since
    // invalidate(). Whatever the painter draws must depend on the size alone in between.
    void draw(CL_GraphicContext& gc, const CL_Size& size, const Painter& paint);
    // What the painter draws has changed: the next draw paints the layer again.
    void invalidate() { layer_ = CL_Image(); }

private:
    Ground ground_;
    CL_Image layer_;
};
