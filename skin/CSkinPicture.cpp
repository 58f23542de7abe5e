/*
 * Loads a skin picture and keeps it in lazily built forms. Load reads only the header and leaves
 * the pixel decoding to a CL_DecodeAhead task whose result Image takes on its first call; the
 * last-frame path decodes at once. SetImage and Clear drop any pending decoding and the cached
 * forms. Drawable and MagentaRegion are built from Image on first use and kept until new pixels
 * arrive, and for Drawable until a new transparent colour is set.
 */
#include "skin/CSkinPicture.h"

#include "cl/CL_PictureFile.h"
#include "platform/PathLookup.h"
#include "skin/SkinColor.h"

#include <QPainter>

bool CSkinPicture::Load(const std::string& path, bool lastFrame)
{
    // The old pixels and any pending decoding go first, so every failure below leaves the picture
    // empty.
    Clear();
    if (path.empty())
        return false;
    const std::string resolved = platform::PathLookup::Resolve(path).string();
    CL_PictureFile reader(QString::fromStdString(resolved), CL_PictureFile::Unknown::ByContent);
    if (lastFrame) {
        QImage image;
        // Each frame read replaces the previous one, so an animation leaves its last frame and a
        // still image its only one.
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
            image = frame;
        SetImage(image);
        return IsLoaded();
    }
    const QSize size = reader.size();
    // An empty header size means the file could not be read, and the picture stays empty.
    if (size.isEmpty())
        return false;
    // The size is set before decoding, so IsLoaded and the size are usable while the pixels are
    // still pending.
    size_ = size;
    // The task captures copies of the resolved path and the size, not this picture.
    decoding_ = CL_DecodeAhead<QImage>::start([path = QString::fromStdString(resolved), size] {
        return CL_PictureFile::read_checked(path, size, CL_PictureFile::Unknown::ByContent)
            .convertToFormat(QImage::Format_ARGB32);
    });
    return true;
}

void CSkinPicture::SetImage(const QImage& image)
{
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
    size_ = image_.size();
    decoding_.reset();
    Forget();
}

void CSkinPicture::Clear()
{
    SetImage(QImage());
}

const QImage& CSkinPicture::Image() const
{
    if (decoding_) {
        // The decoded pixels replace image_ on the first call and the task is dropped, so later
        // calls return the stored image.
        image_ = decoding_->result();
        decoding_.reset();
    }
    return image_;
}

void CSkinPicture::Forget()
{
    drawable_.reset();
    magenta_.reset();
}

void CSkinPicture::SetTransparentColor(std::uint32_t colorRef)
{
    transparent_ = colorRef;
    drawable_.reset();
}

const QImage& CSkinPicture::Drawable() const
{
    if (!transparent_)
        return Image();
    if (!drawable_) {
        QImage cut = Image();
        // Each pixel is compared with its alpha forced to opaque, so a key-colour pixel matches
        // whatever its alpha; a match becomes fully transparent.
        const QRgb key = ColorFromColorRef(*transparent_).rgb();
        for (int y = 0; y < cut.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(cut.scanLine(y));
            for (int x = 0; x < cut.width(); ++x) {
                if ((line[x] | 0xFF000000u) == key)
                    line[x] = 0;
            }
        }
        drawable_ = cut;
    }
    return *drawable_;
}

const QRegion& CSkinPicture::MagentaRegion() const
{
    if (!magenta_) {
        QRegion region;
        const QImage& image = Image();
        const QRgb key = ColorFromColorRef(SkinKeyColorRef).rgb();
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width();) {
                if ((line[x] | 0xFF000000u) != key) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < image.width() && (line[x] | 0xFF000000u) == key)
                    ++x;
                // Each run of key-colour pixels in a row becomes one rectangle one pixel high: key
                // pixels at x 3 to 6 give QRect(3, y, 4, 1).
                region += QRect(start, y, x - start, 1);
            }
        }
        magenta_ = region;
    }
    return *magenta_;
}

void CSkinPicture::Draw(QPainter& painter, const QRect& target, const QRect& source) const
{
    // Empty rectangles are skipped, and nothing is drawn before the picture is loaded.
    if (IsLoaded() && !target.isEmpty() && !source.isEmpty())
        painter.drawImage(target, Drawable(), source);
}

void CSkinPicture::Draw(QPainter& painter, const QPoint& at) const
{
    if (IsLoaded())
        painter.drawImage(at, Drawable());
}
