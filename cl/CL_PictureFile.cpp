#include "cl/CL_PictureFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <zlib.h>

#include "platform/BoundedFile.h"

namespace {

QByteArray FormatFromSignature(QIODevice& file)
{
    const QByteArray head = file.peek(8);
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (head.startsWith("BM")) return "bmp";
    if (head.startsWith("\xFF\xD8\xFF")) return "jpeg";
    return {};
}

void LogUnloadable(const QString& path, const std::string& reason = {})
{
    std::fprintf(stderr, "Unable to load image: %s%s\n", path.toUtf8().constData(), reason.c_str());
}

std::uint32_t Little(const QByteArray& bytes, int at, int length)
{
    std::uint32_t value = 0;
    for (int index = length - 1; index >= 0; --index) value = value << 8 | static_cast<std::uint8_t>(bytes[at + index]);
    return value;
}

constexpr int BmpFileHeader = 14;
constexpr int BmpHeaderBytes = BmpFileHeader + 40;
constexpr int BmpCoreHeaderBytes = BmpFileHeader + 12; // the OS/2 header of 16-bit sizes

qint64 SignedLittle(const QByteArray& bytes, int at) { return static_cast<std::int32_t>(Little(bytes, at, 4)); }

// The bytes a BMP's pixels need after its header: rows of whole 32-bit words, uncompressed;
// the size the header gives for compressed ones. 0 for a header too short to say, which the
// BMP reader refuses itself.
qint64 BmpEnd(const QByteArray& header)
{
    constexpr int FileHeader = BmpFileHeader;
    if (header.size() < FileHeader + 4) return 0;
    const bool core = Little(header, FileHeader, 4) == 12;
    if (header.size() < (core ? BmpCoreHeaderBytes : BmpHeaderBytes)) return 0;
    const qint64 pixelsAt = Little(header, 10, 4);
    const qint64 width = core ? Little(header, FileHeader + 4, 2) : std::abs(SignedLittle(header, FileHeader + 4));
    const qint64 height = core ? Little(header, FileHeader + 6, 2) : std::abs(SignedLittle(header, FileHeader + 8));
    const qint64 bits = Little(header, FileHeader + (core ? 10 : 14), 2);
    const std::uint32_t compression = core ? 0 : Little(header, FileHeader + 16, 4);
    constexpr std::uint32_t Rgb = 0, BitFields = 3, AlphaBitFields = 6;
    if (compression == Rgb || compression == BitFields || compression == AlphaBitFields)
        return pixelsAt + (width * bits + 31) / 32 * 4 * height;
    return pixelsAt + Little(header, FileHeader + 20, 4);
}

// Walks a JPEG's segments, and the coded data after each scan, to its end marker; a file cut
// short ends before it. Bytes between segments are skipped, as the decoder skips them.
bool JpegReachesItsEnd(const QByteArray& bytes)
{
    constexpr unsigned char Marker = 0xFF, End = 0xD9, StartOfScan = 0xDA, Stuffed = 0x00, Temporary = 0x01;
    const auto at = [&](qsizetype index) { return static_cast<unsigned char>(bytes[index]); };
    const auto standalone = [](unsigned char code) { return code == Temporary || (code >= 0xD0 && code <= 0xD7); };
    bool inScan = false;
    for (qsizetype index = 2; index + 1 < bytes.size();) {
        if (at(index) != Marker || at(index + 1) == Marker || (inScan && at(index + 1) == Stuffed)) {
            index += at(index) == Marker && at(index + 1) == Stuffed ? 2 : 1;
            continue;
        }
        const unsigned char code = at(index + 1);
        if (code == End) return true;
        if (standalone(code)) {
            index += 2;
            continue;
        }
        if (index + 3 >= bytes.size()) return false;
        index += 2 + (qsizetype(at(index + 2)) << 8 | at(index + 3));
        inScan = code == StartOfScan;
    }
    return false;
}

std::uint32_t Big(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (qsizetype index = at; index < at + 4; ++index) value = value << 8 | static_cast<std::uint8_t>(bytes[index]);
    return value;
}

// Walks a PNG's chunks to its end chunk as the decoder reads them: the header chunk first,
// names of four letters, every chunk within the file, and the checksums of the chunks the
// pixels need (a name's first letter in upper case), which the decoder refuses when they do
// not hold; a damaged checksum of any other chunk only drops that chunk. A file cut short
// anywhere, its last bytes included, is damaged.
bool PngReachesItsEnd(const QByteArray& bytes)
{
    constexpr qsizetype Signature = 8, Head = 8, Checksum = 4;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    for (qsizetype at = Signature; at + Head <= bytes.size();) {
        const std::uint32_t length = Big(bytes, at);
        const QByteArray name = bytes.mid(at + 4, 4);
        if (!std::all_of(name.begin(), name.end(), letter) || (at == Signature && name != "IHDR")) return false;
        if (length > bytes.size() - at - Head - Checksum) return false;
        const bool needed = (name[0] & 0x20) == 0;
        const auto* checked = reinterpret_cast<const Bytef*>(bytes.constData() + at + 4);
        if (needed && crc32(0, checked, 4 + length) != Big(bytes, at + Head + qsizetype(length))) return false;
        if (name == "IEND") return length == 0;
        at += Head + qsizetype(length) + Checksum;
    }
    return false;
}

// Whether a file's bytes hold all the picture; the readers of other formats tell a cut file
// themselves.
bool IsWhole(const QByteArray& format, const QByteArray& bytes)
{
    if (format == "bmp") return BmpEnd(bytes) <= bytes.size();
    if (format == "jpeg") return JpegReachesItsEnd(bytes);
    if (format == "png") return PngReachesItsEnd(bytes);
    return true;
}

std::optional<std::string> ReadWhole(const QString& path)
{
    std::string refusal;
    return platform::BoundedFile::Read(path.toStdString(), CL_PictureFile::SizeLimit, refusal);
}

} // namespace

CL_PictureFile::CL_PictureFile(const QString& path, Unknown unknown)
    : CL_PictureFile(path, ReadWhole(path), unknown)
{
}

CL_PictureFile::CL_PictureFile(const QString& path, std::optional<std::string> bytes, Unknown unknown) : path_(path)
{
    if (!bytes) return;
    bytes_ = std::move(*bytes);
    buffer_.setData(QByteArray::fromRawData(bytes_.data(), qsizetype(bytes_.size())));
    buffer_.open(QIODevice::ReadOnly);
    reader_.setDevice(&buffer_);
    const QByteArray format = FormatFromSignature(buffer_);
    whole_ = IsWhole(format, buffer_.data());
    if (!format.isEmpty()) {
        reader_.setFormat(format);
        reader_.setAutoDetectImageFormat(false);
    } else if (unknown == Unknown::ByContent) {
        reader_.setDecideFormatFromContent(true);
    } else {
        // The reader reads the bytes, not the file, so it does not see the name: the name's
        // suffix is handed over, tried before the content.
        reader_.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    }
}

QImage CL_PictureFile::load(const QString& path) { return CL_PictureFile(path).read(); }

QImage CL_PictureFile::from_data(const QByteArray& bytes)
{
    return CL_PictureFile(QString(), bytes.toStdString(), Unknown::ByContent).read();
}

QImage CL_PictureFile::read_checked(const QString& path, const QSize& size, Unknown unknown)
{
    QImage picture = CL_PictureFile(path, unknown).read();
    if (picture.size() == size) return picture;
    LogUnloadable(path);
    picture = QImage(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    return picture;
}

bool CL_PictureFile::can_read() { return reader_.device() != nullptr && reader_.canRead(); }

QSize CL_PictureFile::size()
{
    const QSize size = can_read() ? reader_.size() : QSize();
    if (!size.isValid()) return size;
    if (qint64(size.width()) * size.height() * 4 > PixelByteLimit) {
        LogUnloadable(path_, ": its header claims " + std::to_string(size.width()) + " x " +
                                 std::to_string(size.height()) + " pixels");
        return {};
    }
    if (!whole_) {
        LogUnloadable(path_, ": the file is cut short or damaged");
        return {};
    }
    return size;
}

int CL_PictureFile::next_delay_ms() const { return reader_.nextImageDelay(); }

bool CL_PictureFile::is_animation() const { return reader_.supportsAnimation(); }

QImage CL_PictureFile::read()
{
    if (reader_.device() == nullptr || !whole_) return {};
    return reader_.read();
}
