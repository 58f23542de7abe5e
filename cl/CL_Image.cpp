/*
 * Implements a shared picture handle. A non-null CL_Image points to an Impl holding the size, an
 * alpha and a CL_DecodeAhead that yields the converted picture with its CL_AlphaSpans. A file's
 * size comes from its header at once while the pixels are decoded later, whereas a QImage given
 * directly is wrapped already converted. Drawing first tries the context's direct `blit` for
 * unscaled, unfaded pictures. Otherwise it reports opaque coverage to the context and draws
 * through its QPainter.
 */
#include "cl/CL_Image.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <utility>

#include "cl/CL_AlphaSpans.h"
#include "cl/CL_DecodeAhead.h"
#include "cl/CL_Exception.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_PictureFile.h"
#include "cl/CL_ResourceManager.h"
#include "cl/CL_System.h"

// A picture opened from a file is checked (its header read) at once and decoded ahead on the
// cores the UI thread leaves free, else when it is first drawn or asked for: a table holds many
// pictures it shows only later in a hand, and decoding them all on the UI thread before the
// first frame is much of the start.
namespace {

// The pixels and the spans are built together, so the spans always describe these pixels.
struct Decoded {
    QImage picture;
    std::shared_ptr<const CL_AlphaSpans> spans;
};

Decoded WithSpans(QImage converted)
{
    // The spans are computed from `converted` before it is moved into the result.
    auto spans = std::make_shared<const CL_AlphaSpans>(converted);
    return {std::move(converted), std::move(spans)};
}

} // namespace

// The size is known without the decoded result, so width and height queries never ask `decoded`
// for it. Only `picture()` and `spans()` ask `decoded` for its result.
struct CL_Image::Impl {
    Impl(const QSize& picture_size, std::shared_ptr<CL_DecodeAhead<Decoded>> decode)
        : size(picture_size), decoded(std::move(decode))
    {
    }

    const QImage& picture() const { return decoded->result().picture; }
    const std::shared_ptr<const CL_AlphaSpans>& spans() const { return decoded->result().spans; }

    QSize size;
    // Shared by every copy of the handle, since the copies share this Impl.
    float alpha = 1.0f;

private:
    std::shared_ptr<CL_DecodeAhead<Decoded>> decoded;
};

namespace {

// Expects 32 bits per pixel, as the callers convert first, and stops at the first pixel whose
// alpha is below 255.
bool IsOpaque(const QImage& picture)
{
    if (!picture.hasAlphaChannel()) return true;
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (!std::all_of(line, line + width, [](QRgb pixel) { return qAlpha(pixel) == 255; })) return false;
    }
    return true;
}

// Opaque pictures are copied straight into the back buffer; the others are blended from
// premultiplied pixels. Either way no conversion happens while drawing, and a picture
// already in one of these formats is not converted again. The pixels of a picture with an
// alpha channel found opaque already are those of the opaque format: it is only relabelled.
QImage ToDrawingFormat(QImage picture)
{
    if (picture.isNull()) return {};
    if (!picture.hasAlphaChannel()) {
        picture.convertTo(QImage::Format_RGB32);
        return picture;
    }
    if (picture.format() != QImage::Format_ARGB32_Premultiplied) picture.convertTo(QImage::Format_ARGB32);
    if (IsOpaque(picture)) {
        picture.reinterpretAsFormat(QImage::Format_RGB32);
        return picture;
    }
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

// Opacity is changed only for alpha below 1 and put back to 1.0 on exit. That leaves the painter
// at the full opacity `can_write_directly` needs for later direct blits.
class OpacityScope {
public:
    OpacityScope(QPainter& painter, float alpha) : painter_(painter), changed_(alpha < 1.0f)
    {
        if (changed_) painter_.setOpacity(alpha);
    }
    ~OpacityScope()
    {
        if (changed_) painter_.setOpacity(1.0);
    }

private:
    QPainter& painter_;
    bool changed_;
};

} // namespace

CL_Image::CL_Image() = default;

CL_Image::CL_Image(CL_GraphicContext&, const std::string& filename)
{
    const std::string path = CL_System::resolve_file(filename).string();
    *this = open_file(path);
    // A null result means the file is missing or its header gives no usable size.
    if (is_null()) throw CL_Exception("Unable to load image: " + path);
}

CL_Image::CL_Image(CL_GraphicContext& gc, const std::string& resource_id, CL_ResourceManager* resources)
{
    if (!resources) throw CL_Exception("No resource manager for image: " + resource_id);
    *this = resources->get_image(gc, resource_id);
}

CL_Image::CL_Image(QImage picture)
{
    // A null picture leaves a null handle; the size is read before the picture is moved.
    if (picture.isNull()) return;
    const QSize size = picture.size();
    impl_ = std::make_shared<Impl>(size, std::make_shared<CL_DecodeAhead<Decoded>>(
                                             WithSpans(ToDrawingFormat(std::move(picture)))));
}

CL_Image CL_Image::open_file(const std::string& path)
{
    CL_PictureFile reader(QString::fromStdString(path));
    const QSize size = reader.size();
    CL_Image image;
    if (size.isValid() && !size.isEmpty()) {
        // The decode task opens the path again. `read_checked` gives a transparent picture of the
        // header's size when decoding fails or yields another size, so the size handed out here
        // stays true.
        image.impl_ = std::make_shared<Impl>(size, CL_DecodeAhead<Decoded>::start([path, size] {
            return WithSpans(ToDrawingFormat(CL_PictureFile::read_checked(QString::fromStdString(path), size)));
        }));
    }
    return image;
}

bool CL_Image::is_null() const { return !impl_; }
int CL_Image::get_width() const { return impl_ ? impl_->size.width() : 0; }
int CL_Image::get_height() const { return impl_ ? impl_->size.height() : 0; }
CL_Size CL_Image::get_size() const { return {get_width(), get_height()}; }

void CL_Image::set_alpha(float alpha)
{
    if (impl_) impl_->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CL_Image::get_alpha() const { return impl_ ? impl_->alpha : 1.0f; }

CL_Rect CL_Image::get_opaque_core(const CL_Rect& source) const
{
    // A faded drawing writes blended pixels, so none of them is surely opaque.
    if (!impl_ || impl_->alpha < 1.0f) return {};
    return impl_->spans()->opaque_core(source.intersection(CL_Rect(get_size())));
}

void CL_Image::draw(CL_GraphicContext& gc, int x, int y) const
{
    draw(gc, CL_Rect(get_size()), CL_Rect(CL_Point(x, y), get_size()));
}

void CL_Image::draw(CL_GraphicContext& gc, float x, float y) const
{
    // Coordinates are truncated toward zero, so -0.5 becomes 0.
    draw(gc, int(x), int(y));
}

void CL_Image::draw(CL_GraphicContext& gc, const CL_Rect& source, const CL_Rect& destination) const
{
    if (!impl_ || impl_->alpha <= 0.0f || source.is_empty() || destination.is_empty()) return;
    const bool unscaled = source.get_size() == destination.get_size();
    const bool faded = impl_->alpha < 1.0f;
    // When `blit` refuses, the painter path below draws the picture instead.
    if (unscaled && !faded && gc.blit(impl_->picture(), impl_->spans(), source, destination.get_top_left())) return;
    const bool inside = CL_Rect(get_size()).intersection(source) == source;
    // The spans describe only the picture, so a source reaching outside it is never reported as
    // opaque.
    if (!faded && inside && impl_->spans()->is_opaque(source)) gc.will_cover_opaque(destination);
    // The painter is taken only after `will_cover_opaque`, because `painter()` flushes deferred
    // drawings that the opaque area could have cut.
    QPainter& painter = gc.painter();
    OpacityScope opacity(painter, impl_->alpha);
    const QRect from(source.left, source.top, source.get_width(), source.get_height());
    if (unscaled) {
        painter.drawImage(QPoint(destination.left, destination.top), impl_->picture(), from);
    } else {
        painter.drawImage(QRect(destination.left, destination.top, destination.get_width(), destination.get_height()),
                          impl_->picture(), from);
    }
}

void CL_Image::draw(CL_GraphicContext& gc, const CL_Rectf& source, const CL_Rectf& destination) const
{
    // Each edge is truncated separately, so the size can differ from the truncated float size.
    draw(gc, CL_Rect(int(source.left), int(source.top), int(source.right), int(source.bottom)),
         CL_Rect(int(destination.left), int(destination.top), int(destination.right), int(destination.bottom)));
}

void CL_Image::draw(CL_GraphicContext& gc, const CL_Rect& destination) const
{
    draw(gc, CL_Rect(get_size()), destination);
}

void CL_Image::draw(CL_GraphicContext& gc, const CL_Rectf& destination) const
{
    draw(gc, CL_Rectf(CL_Rect(get_size())), destination);
}

const QImage& CL_Image::get_picture() const
{
    // Null handles return a reference to this one empty image, since a reference must outlive the
    // call.
    static const QImage none;
    return impl_ ? impl_->picture() : none;
}
