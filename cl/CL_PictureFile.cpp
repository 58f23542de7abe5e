#include "cl/CL_PictureFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

#include "platform/BoundedFile.h"

namespace {

QByteArray FormatFromSignature(QIODevice& file)
{
    const QByteArray head = file.peek(8);
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (head.startsWith("BM")) return "bmp";
    return {};
}

} // namespace

CL_PictureFile::CL_PictureFile(const QString& path, Unknown unknown)
{
    std::string refusal;
    const int descriptor = platform::BoundedFile::Open(path.toStdString(), SizeLimit, refusal);
    if (descriptor < 0) return;
    if (!file_.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(descriptor);
        return;
    }
    reader_.setDevice(&file_);
    if (const QByteArray format = FormatFromSignature(file_); !format.isEmpty()) {
        reader_.setFormat(format);
        reader_.setAutoDetectImageFormat(false);
    } else if (unknown == Unknown::ByContent) {
        reader_.setDecideFormatFromContent(true);
    } else {
        // The file is opened by its descriptor, so the reader does not see the name: the
        // name's suffix is handed over, tried before the content.
        reader_.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    }
}

QImage CL_PictureFile::load(const QString& path) { return CL_PictureFile(path).read(); }

QImage CL_PictureFile::from_data(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = FormatFromSignature(buffer);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    return reader.read();
}

QImage CL_PictureFile::read_checked(const QString& path, const QSize& size, Unknown unknown)
{
    QImage picture = CL_PictureFile(path, unknown).read();
    if (picture.size() == size) return picture;
    std::fprintf(stderr, "Unable to load image: %s\n", path.toUtf8().constData());
    picture = QImage(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    return picture;
}

bool CL_PictureFile::can_read() { return reader_.device() != nullptr && reader_.canRead(); }

QSize CL_PictureFile::size() { return can_read() ? reader_.size() : QSize(); }

int CL_PictureFile::next_delay_ms() const { return reader_.nextImageDelay(); }

bool CL_PictureFile::is_animation() const { return reader_.supportsAnimation(); }

QImage CL_PictureFile::read() { return reader_.device() != nullptr ? reader_.read() : QImage(); }
