#include "skin/CSkinPicture.h"

#include "cl/CL_PictureFile.h"
#include "platform/PathLookup.h"
#include "skin/SkinColor.h"

#include <QPainter>
#include <cstdio>
#include <utility>

bool CSkinPicture::Load(const std::string& path, bool lastFrame)
{
    Clear();
    if (path.empty())
        return false;
    const std::string resolved = platform::PathLookup::Resolve(path).string();
    CL_PictureFile reader(QString::fromStdString(resolved), CL_PictureFile::Unknown::ByContent);
    if (lastFrame) {
        QImage image;
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
            image = frame;
        SetImage(image);
        return IsLoaded();
    }
    const QSize size = reader.size();
    if (size.isEmpty())
        return false;
    size_ = size;
    pending_ = resolved;
    return true;
}

void CSkinPicture::SetImage(const QImage& image)
{
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
    size_ = image_.size();
    pending_.clear();
    Forget();
}

void CSkinPicture::Clear()
{
    SetImage(QImage());
}

const QImage& CSkinPicture::Image() const
{
    if (!pending_.empty()) {
        const std::string path = std::exchange(pending_, std::string());
        QImage picture = CL_PictureFile(QString::fromStdString(path), CL_PictureFile::Unknown::ByContent).read();
        if (picture.size() == size_) {
            image_ = picture.convertToFormat(QImage::Format_ARGB32);
        } else {
            std::fprintf(stderr, "Unable to load image: %s\n", path.c_str());
            image_ = QImage(size_, QImage::Format_ARGB32);
            image_.fill(Qt::transparent);
        }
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
