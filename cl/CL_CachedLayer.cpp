#include "cl/CL_CachedLayer.h"

#include <QImage>
#include <utility>

#include "cl/CL_GraphicContext.h"

void CL_CachedLayer::draw(CL_GraphicContext& gc, const CL_Size& size, const Painter& paint)
{
    if (size.width <= 0 || size.height <= 0) return;
    if (layer_.get_size() != size) {
        QImage picture(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
        picture.fill(ground_ == Ground::black ? Qt::black : Qt::transparent);
        {
            CL_GraphicContext layer_gc(&picture);
            paint(layer_gc);
        }
        layer_ = CL_Image(std::move(picture));
    }
    if (ground_ == Ground::transparent || !gc.draw_background(layer_.get_picture(), {0, 0})) layer_.draw(gc, 0, 0);
}
