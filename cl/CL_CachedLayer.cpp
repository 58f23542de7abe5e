#include "cl/CL_CachedLayer.h"

#include <QImage>
#include <utility>

#include "cl/CL_GraphicContext.h"

void CL_CachedLayer::draw(CL_GraphicContext& gc, const CL_Size& size, const Painter& paint)
{
    if (size.width <= 0 || size.height <= 0) return;
    if (layer_.get_size() != size) {
        // Over black the layer is opaque from the start: painted in the format opaque pictures
        // are drawn from, it is kept as painted, with neither a check of its alpha nor a copy.
        const bool black = ground_ == Ground::black;
        QImage picture(size.width, size.height, black ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        picture.fill(black ? Qt::black : Qt::transparent);
        {
            CL_GraphicContext layer_gc(&picture);
            paint(layer_gc);
        }
        layer_ = CL_Image(std::move(picture));
    }
    if (ground_ == Ground::transparent || !gc.draw_background(layer_.get_picture(), {0, 0})) layer_.draw(gc, 0, 0);
}
