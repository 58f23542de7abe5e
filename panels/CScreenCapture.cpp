/*
 * Grabs widget pictures, puts them on the clipboard and writes them as uncompressed BMP bytes
 * built by hand. BitmapFileBytes converts the picture to the QImage format whose memory rows match
 * a BMP row of its depth. It then writes the 14-byte file header, the 40-byte info header, a
 * colour table for depths up to 8, and the rows bottom-up. SaveBitmapToFile and AskAndSaveBitmap
 * hand those bytes to FileRewrite.
 */
#include "panels/CScreenCapture.h"

#include "app/FileDialog.h"
#include "platform/FileRewrite.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QStandardPaths>
#include <QWidget>
#include <cstdint>

namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;

// Little-endian, the byte order in which every BMP field is stored.
void PutU16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void PutU32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The picture in the memory layout of a BMP row of its depth: BGRA, BGR, 5-5-5 or indexed.
QImage InFileLayout(const QImage& picture)
{
    switch (picture.depth()) {
    case 32:
        return picture.convertToFormat(QImage::Format_RGB32);
    case 16:
        return picture.convertToFormat(QImage::Format_RGB555);
    case 8:
        return picture.convertToFormat(QImage::Format_Indexed8);
    // Any depth other than 32, 16 and 8 falls to 24-bit BGR rows.
    default:
        return picture.convertToFormat(QImage::Format_BGR888);
    }
}

} // namespace

QImage CScreenCapture::CaptureWidgetRect(QWidget& widget, const QRect& rect)
{
    return widget.grab(rect).toImage();
}

bool CScreenCapture::CopyToClipboard(const QImage& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || picture.isNull())
        return false;
    // A copy is handed over so the clipboard does not share the caller's image data.
    clipboard->setImage(picture.copy());
    return true;
}

std::string CScreenCapture::BitmapFileBytes(const QImage& picture)
{
    const QImage image = InFileLayout(picture);
    const auto bitCount = static_cast<std::uint16_t>(image.depth());
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // Rows are padded to 4 bytes: width 3 at 24 bits gives ((72 + 31) / 32) * 4 = 12 bytes, 9 of
    // pixels and 3 of padding.
    const std::uint32_t rowBytes = ((width * bitCount + 31) / 32) * 4;
    const std::uint32_t colourEntries = bitCount <= 8 ? (1u << bitCount) : 0;
    // Pixel data starts after both headers and the table: at byte 54 without a table, and at 54 +
    // 4 * 256 = 1078 for 8-bit pictures.
    const std::uint32_t bitsOffset = FileHeaderSize + InfoHeaderSize + 4 * colourEntries;

    std::string out;
    out.reserve(bitsOffset + rowBytes * height);
    PutU16(out, 0x4D42);
    PutU32(out, bitsOffset + rowBytes * height);
    PutU32(out, 0);
    PutU32(out, bitsOffset);
    PutU32(out, InfoHeaderSize);
    PutU32(out, width);
    // A positive height marks the rows as stored bottom-up, matching the loop below.
    PutU32(out, height);
    PutU16(out, 1);
    PutU16(out, bitCount);
    // Compression, image size, both resolutions and both colour counts are all written as 0.
    for (int field = 0; field < 6; ++field)
        PutU32(out, 0);
    const QList<QRgb> table = image.colorTable();
    for (std::uint32_t entry = 0; entry < colourEntries; ++entry)
        PutU32(out, entry < static_cast<std::uint32_t>(table.size()) ? (table[entry] & 0x00FFFFFF) : 0);
    // Rows bottom-up, each padded to a multiple of 4 bytes.
    const std::uint32_t pixelBytes = (width * bitCount + 7) / 8;
    for (int y = image.height() - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(image.constScanLine(y)), pixelBytes);
        out.append(rowBytes - pixelBytes, '\0');
    }
    return out;
}

bool CScreenCapture::SaveBitmapToFile(const QImage& picture, const std::string& path)
{
    if (picture.isNull() || path.empty())
        return false;
    return platform::FileRewrite::Store(platform::FileRewrite::FinalTarget(path), BitmapFileBytes(picture));
}

bool CScreenCapture::AskAndSaveBitmap(const QImage& picture, const std::string& defaultName, QWidget* parent)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    FileDialog dialog(parent, QDir(desktop).filePath(QString::fromStdString(defaultName)),
                      QStringLiteral("BMP图片 (*.BMP *.bmp)"), QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    const QString chosen = dialog.Ask();
    // An empty choice means the dialog was cancelled.
    return !chosen.isEmpty() && SaveBitmapToFile(picture, chosen.toStdString());
}
