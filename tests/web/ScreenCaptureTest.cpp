/*
 * Checks CScreenCapture's picture handling. BitmapFileBytes builds a BMP file in memory,
 * SaveBitmapToFile writes those same bytes to disk, CaptureWidgetRect renders part of a widget,
 * and CopyToClipboard puts a picture on the clipboard. AskAndSaveBitmap is driven through a real
 * file dialog, which a queued timer answers. Pictures come from Picture, whose single odd pixel at
 * the bottom left shows where the rows land in the file.
 */
#include "panels/CScreenCapture.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Reads four bytes in the host's byte order, which the checks take to be the little-endian order
// of a BMP header.
std::uint32_t U32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

std::uint16_t U16At(const std::string& bytes, std::size_t at)
{
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

// Every pixel gets one colour except the bottom-left one, which gets another. An Indexed8 picture
// gets the same result through a two-entry colour table: index 1 for the fill and index 0 for that
// pixel.
QImage Picture(QImage::Format format, int width, int height)
{
    QImage picture(width, height, format);
    if (format == QImage::Format_Indexed8) {
        picture.setColorTable({qRgb(0, 0, 0), qRgb(0x12, 0x34, 0x56)});
        picture.fill(1);
        picture.setPixel(0, height - 1, 0);
        return picture;
    }
    picture.fill(QColor(0x12, 0x34, 0x56));
    picture.setPixelColor(0, height - 1, QColor(0xAB, 0xCD, 0xEF));
    return picture;
}

struct BitmapCase {
    const char* what;
    QImage::Format format;
    int width;
    std::uint16_t bitCount;
    std::uint32_t colourEntries;
    std::uint32_t rowBytes;
    std::string firstPixel;
};

TEST(ScreenCaptureTest, BitmapFilesKeepThePicturesDepth)
{
    // firstPixel is the bottom-left pixel as the file stores it. For 0xAB, 0xCD, 0xEF that is
    // blue, green, red. In 5-5-5 the top five bits give 21, 25 and 29, which pack to 0x573D,
    // stored low byte first. In 8 bits it is the indices 0, 1, 1 and one padding byte.
    const BitmapCase cases[] = {
        {"32-bit", QImage::Format_RGB32, 3, 32, 0, 12, "\xEF\xCD\xAB"},
        {"32-bit with alpha", QImage::Format_ARGB32_Premultiplied, 1, 32, 0, 4, "\xEF\xCD\xAB"},
        {"24-bit rows padded to 12 bytes", QImage::Format_RGB888, 3, 24, 0, 12, "\xEF\xCD\xAB"},
        {"16-bit as 5-5-5", QImage::Format_RGB16, 3, 16, 0, 8, std::string("\x3D\x57", 2)},
        {"8-bit with a full colour table", QImage::Format_Indexed8, 3, 8, 256, 4, std::string("\0\1\1\0", 4)},
    };
    for (const BitmapCase& c : cases) {
        const std::string bytes = CScreenCapture::BitmapFileBytes(Picture(c.format, c.width, 2));
        // 14 bytes of file header and 40 of info header, then four bytes per colour-table entry:
        // 54 bytes without a table, 1078 for the 256 entries of the 8-bit case.
        const std::uint32_t bitsOffset = 14 + 40 + 4 * c.colourEntries;
        // Rows are padded to a multiple of four bytes and the picture is two rows high. A 3-pixel
        // row takes 9 bytes at 24 bits and becomes 12, 6 bytes at 16 bits and becomes 8, and 3
        // bytes at 8 bits and becomes 4.
        ASSERT_EQ(bytes.size(), bitsOffset + 2 * c.rowBytes) << c.what;
        EXPECT_EQ(bytes.substr(0, 2), "BM") << c.what;
        EXPECT_EQ(U32At(bytes, 2), bytes.size()) << c.what;
        EXPECT_EQ(U32At(bytes, 6), 0u) << c.what;
        EXPECT_EQ(U32At(bytes, 10), bitsOffset) << c.what;
        EXPECT_EQ(U32At(bytes, 14), 40u) << c.what;
        EXPECT_EQ(U32At(bytes, 18), static_cast<std::uint32_t>(c.width)) << c.what;
        EXPECT_EQ(U32At(bytes, 22), 2u) << c.what;
        // One plane, the case's bit count, and compression 0, which means the rows are stored
        // uncompressed.
        EXPECT_EQ(U16At(bytes, 26), 1) << c.what;
        EXPECT_EQ(U16At(bytes, 28), c.bitCount) << c.what;
        EXPECT_EQ(U32At(bytes, 30), 0u) << c.what;
        // The bottom row comes first.
        EXPECT_EQ(bytes.substr(bitsOffset, c.firstPixel.size()), c.firstPixel) << c.what;
        // Decoding the bytes with Qt's own BMP reader checks the file as a whole, beyond the
        // header fields read above.
        const QImage back = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                             static_cast<int>(bytes.size()), "BMP");
        ASSERT_FALSE(back.isNull()) << c.what;
        EXPECT_EQ(back.size(), QSize(c.width, 2)) << c.what;
    }
}

TEST(ScreenCaptureTest, AFileIsWrittenWholeOrNotAtAll)
{
    testing_support::TempFolder folder;
    const QImage picture = Picture(QImage::Format_RGB32, 5, 4);
    // The non-ASCII file name checks that the path reaches the file system with its characters
    // intact.
    const fs::path file = folder.Path() / "聊天截图.bmp";
    ASSERT_TRUE(CScreenCapture::SaveBitmapToFile(picture, file.string()));
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, CScreenCapture::BitmapFileBytes(picture));

    EXPECT_FALSE(CScreenCapture::SaveBitmapToFile(picture, (folder.Path() / "missing" / "a.bmp").string()));
    EXPECT_FALSE(CScreenCapture::SaveBitmapToFile(QImage(), (folder.Path() / "empty.bmp").string()));
    EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
    EXPECT_FALSE(fs::exists(folder.Path() / "empty.bmp"));
    // The one entry left is the written file: the failed saves left behind neither the missing
    // folder, nor an empty file, nor any other file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(ScreenCaptureTest, AWindowRendersItsOwnPictureToTheClipboard)
{
    QWidget window;
    window.resize(120, 80);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(0x20, 0x80, 0xC0)));
    QWidget child(&window);
    child.setGeometry(40, 20, 30, 30);
    child.setAutoFillBackground(true);
    child.setPalette(QPalette(QColor(0xF0, 0x10, 0x10)));

    // The child lies at (40, 20) in the window and the captured rectangle starts at (30, 10). So
    // in the picture the child covers (10, 10) to (39, 39): (15, 15) is inside it, and (0, 0)
    // shows the window's own background.
    const QImage picture = CScreenCapture::CaptureWidgetRect(window, QRect(30, 10, 50, 40));
    ASSERT_EQ(picture.size(), QSize(50, 40));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(0x20, 0x80, 0xC0));
    EXPECT_EQ(picture.pixelColor(15, 15), QColor(0xF0, 0x10, 0x10));

    ASSERT_TRUE(CScreenCapture::CopyToClipboard(picture));
    const QImage onClipboard = QApplication::clipboard()->image();
    EXPECT_EQ(onClipboard.size(), picture.size());
    EXPECT_EQ(onClipboard.pixelColor(15, 15), QColor(0xF0, 0x10, 0x10));
    // A null picture is refused and reported as not copied.
    EXPECT_FALSE(CScreenCapture::CopyToClipboard(QImage()));
}

// Answers the next save dialog with a file name, or cancels it.
void AnswerSaveDialog(const QString& file)
{
    // A zero-delay timer fires only once the event loop runs again, which happens inside the save
    // dialog's own modal loop. So the answer reaches the dialog that AskAndSaveBitmap has opened.
    QTimer::singleShot(0, [file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
}

TEST(ScreenCaptureTest, TheChosenFileIsReportedSavedOnlyWhenWritten)
{
    testing_support::TempFolder folder;
    const QImage picture = Picture(QImage::Format_RGB32, 4, 4);

    // The name is chosen without an extension; the next check shows that the saved file gets .bmp
    // added.
    AnswerSaveDialog(QString::fromStdString((folder.Path() / "shot").string()));
    EXPECT_TRUE(CScreenCapture::AskAndSaveBitmap(picture, "聊天截图.bmp", nullptr));
    EXPECT_TRUE(fs::exists(folder.Path() / "shot.bmp"));

    AnswerSaveDialog(QString());
    EXPECT_FALSE(CScreenCapture::AskAndSaveBitmap(picture, "聊天截图.bmp", nullptr));

    std::ofstream(folder.Path() / "not-a-folder") << "x";
    // not-a-folder is a regular file, so this path cannot be written, and accepting the dialog
    // alone must not count as saved.
    AnswerSaveDialog(QString::fromStdString((folder.Path() / "not-a-folder" / "shot.bmp").string()));
    EXPECT_FALSE(CScreenCapture::AskAndSaveBitmap(picture, "聊天截图.bmp", nullptr));
}

} // namespace
