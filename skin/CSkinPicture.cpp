#include "skin/CSkinPicture.h"

#include "cl/CL_PictureFile.h"
#include "platform/PathLookup.h"
#include "skin/SkinColor.h"

#include <QPainter>

bool CSkinPicture::Load(const std::string& path, bool lastFrame)
{
    Clear();
    if (path.empty())
        return false;
    CL_PictureFile reader(QString::fromStdString(platform::PathLookup::Resolve(path).string()),
                          CL_PictureFile::Unknown::ByContent);
    QImage image;
    if (lastFrame) {
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
            image = frame;
    } else {
        image = reader.read();
    }
    SetImage(image);
    return IsLoaded();
}

void CSkinPicture::SetImage(const QImage& image)
{
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
    Forget();
}

void CSkinPicture::Clear()
{
    image_ = QImage();
    Forget();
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
        return image_;
    if (!drawable_) {
        QImage cut = image_;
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
        const QRgb key = ColorFromColorRef(SkinKeyColorRef).rgb();
        for (int y = 0; y < image_.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
            for (int x = 0; x < image_.width();) {
                if ((line[x] | 0xFF000000u) != key) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < image_.width() && (line[x] | 0xFF000000u) == key)
                    ++x;
                region += QRect(start, y, x - start, 1);
            }
        }
        magenta_ = region;
    }
    return *magenta_;
}

void CSkinPicture::Draw(QPainter& painter, const QRect& target, const QRect& source) const
{
    if (IsLoaded() && !target.isEmpty() && !source.isEmpty())
        painter.drawImage(target, Drawable(), source);
}

void CSkinPicture::Draw(QPainter& painter, const QPoint& at) const
{
    if (IsLoaded())
        painter.drawImage(at, Drawable());
}
