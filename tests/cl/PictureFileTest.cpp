#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "ClTestSupport.h"
#include "tests/cl/DecodePoolHold.h"
#include "cl/CL_Exception.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_Image.h"
#include "cl/CL_PictureFile.h"
#include "tests/support/StagedTree.h"

namespace {

// 6 x 4, opaque blue.
QImage Blue()
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    return picture;
}

std::string Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(picture)) << format;
    return bytes.toStdString();
}

std::filesystem::path Write(const testing_support::TempFolder& folder, const char* name, const std::string& bytes)
{
    const std::filesystem::path path = folder.Path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The game's PNG and BMP files are read whatever their names say; a format of a plugin is
// still read by its name, and by its content where asked.
TEST(PictureFileTest, ReadsEachFormatByItsSignatureOrAsQtWould)
{
    testing_support::TempFolder folder;
    const struct {
        const char* name;
        const char* format;
        CL_PictureFile::Unknown unknown;
    } cases[] = {
        {"png_named.bmp", "png", CL_PictureFile::Unknown::ByName},
        {"bmp_named.png", "bmp", CL_PictureFile::Unknown::ByName},
        {"no_suffix", "png", CL_PictureFile::Unknown::ByName},
        {"plain.gif", "gif", CL_PictureFile::Unknown::ByName},
        {"gif_named.dat", "gif", CL_PictureFile::Unknown::ByContent},
    };
    for (const auto& each : cases) {
        if (!QImageWriter::supportedImageFormats().contains(each.format)) continue;
        const std::filesystem::path path = Write(folder, each.name, Encoded(Blue(), each.format));
        CL_PictureFile file(Q(path), each.unknown);
        EXPECT_TRUE(file.can_read()) << each.name;
        EXPECT_EQ(file.size(), QSize(6, 4)) << each.name;
        const QImage read = file.read();
        ASSERT_EQ(read.size(), QSize(6, 4)) << each.name;
        EXPECT_EQ(read.pixel(5, 3) | 0xFF000000u, qRgb(0, 0, 255)) << each.name;
    }
}

// Image plugins of the process, as mapped now.
int MappedImagePlugins()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    const std::string all = text.str();
    int count = 0;
    for (std::size_t at = all.find("/imageformats/"); at != std::string::npos; at = all.find("/imageformats/", at + 1))
        ++count;
    return count;
}

// Bytes already read (a bounded read of a player's picture) are read like a file: PNG and
// BMP by their first bytes, without asking every image plugin.
TEST(PictureFileTest, BytesOfPngAndBmpAreReadWithoutImagePlugins)
{
    // 2 x 2 opaque blue, written by hand: Qt's writers would load the plugins themselves.
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAD0lEQVR4nGNgYPgPRmAKABf2A/1+6zfzAAAAAElFTkSuQmCC");
    const QByteArray bmp = QByteArray::fromBase64(
        "Qk1GAAAAAAAAADYAAAAoAAAAAgAAAAIAAAABABgAAAAAABAAAAATCwAAEwsAAAAAAAAAAAAA/wAA/wAAAAD/AAD/AAAAAA==");
    ASSERT_EQ(MappedImagePlugins(), 0);
    for (const QByteArray& bytes : {png, bmp}) {
        const QImage read = CL_PictureFile::from_data(bytes);
        ASSERT_EQ(read.size(), QSize(2, 2));
        EXPECT_EQ(read.pixel(1, 1) | 0xFF000000u, qRgb(0, 0, 255));
    }
    EXPECT_EQ(MappedImagePlugins(), 0);
    EXPECT_TRUE(CL_PictureFile::from_data("no picture").isNull());
    EXPECT_TRUE(CL_PictureFile::from_data("BM but no picture").isNull());
    EXPECT_TRUE(CL_PictureFile::from_data({}).isNull());
}

// A pipe in a picture's place would hold the start forever, and a device would be read
// without end: neither is opened as a picture.
TEST(PictureFileTest, AFileThatIsMissingEmptyNoPictureOrNoRegularFileReadsNothing)
{
    testing_support::TempFolder folder;
    const std::filesystem::path pipe = folder.Path() / "pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path device = folder.Path() / "zero.bmp";
    std::filesystem::create_symlink("/dev/zero", device);
    const std::filesystem::path directory = folder.Path() / "folder.png";
    std::filesystem::create_directory(directory);
    for (const std::filesystem::path& path :
         {folder.Path() / "missing.png", Write(folder, "empty.png", ""), Write(folder, "text.png", "no picture"),
          Write(folder, "text.bmp", "BM but no picture"), pipe, device, directory}) {
        CL_PictureFile file(Q(path));
        EXPECT_FALSE(file.size().isValid()) << path;
        EXPECT_TRUE(file.read().isNull()) << path;
        EXPECT_TRUE(CL_Image::open_file(path.string()).is_null()) << path;
    }
}

// A picture is checked by its header when opened and decoded ahead or when first asked for; a
// file removed or broken after its header, before it is decoded, draws nothing in the header's
// size and says so on the log.
TEST(PictureFileTest, AnImageTakesItsSizeFromTheHeaderAndDecodesAheadOrWhenFirstAskedFor)
{
    testing_support::TempFolder folder;
    const std::string png = Encoded(Blue(), "png");
    // Cut a few bytes into the pixel data.
    const std::filesystem::path cut = Write(folder, "cut.png", png.substr(0, png.find("IDAT") + 8));
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded when first asked for");
        const std::filesystem::path whole = Write(folder, "whole.png", png);
        const std::filesystem::path kept = Write(folder, "kept.png", png);
        cl_test::DecodePoolHold hold;
        ASSERT_TRUE(hold.holds());
        const CL_Image image = CL_Image::open_file(whole.string());
        const CL_Image broken = CL_Image::open_file(cut.string());
        const CL_Image decoded = CL_Image::open_file(kept.string());
        ASSERT_FALSE(image.is_null());
        ASSERT_FALSE(broken.is_null());
        std::filesystem::remove(whole);
        testing::internal::CaptureStderr();
        if (ahead) {
            hold.finish();
            // Decoded while it was missing: it stays so.
            Write(folder, "whole.png", png);
        }
        EXPECT_EQ(image.get_size(), CL_Size(6, 4));
        EXPECT_EQ(image.get_picture().size(), QSize(6, 4));
        EXPECT_EQ(image.get_picture().pixel(0, 0), qRgba(0, 0, 0, 0));

        EXPECT_EQ(broken.get_size(), CL_Size(6, 4));
        EXPECT_EQ(broken.get_picture().size(), QSize(6, 4));
        EXPECT_EQ(broken.get_picture().pixel(5, 3), qRgba(0, 0, 0, 0));
        EXPECT_TRUE(broken.get_opaque_core(CL_Rect(0, 0, 6, 4)).is_empty());

        EXPECT_EQ(decoded.get_picture().pixel(5, 3), qRgb(0, 0, 255));
        EXPECT_EQ(decoded.get_opaque_core(CL_Rect(0, 0, 6, 4)), CL_Rect(0, 0, 6, 4));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Unable to load image: " + whole.string() + "\n"), std::string::npos) << log;
        EXPECT_NE(log.find("Unable to load image: " + cut.string() + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find(kept.string()), std::string::npos) << log;
    }
}

// 20 x 4: a transparent first column, a half transparent red last one, opaque green between.
QImage Framed()
{
    QImage picture(20, 4, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 255, 0));
    for (int y = 0; y < 4; ++y) {
        picture.setPixel(0, y, qRgba(0, 0, 0, 0));
        picture.setPixel(19, y, qRgba(255, 0, 0, 128));
    }
    return picture;
}

// Decoded ahead on the pool or on first use, a picture is the same: pixels, format and the
// spans that drawing and covering rely on.
TEST(PictureFileTest, APictureDecodedAheadEqualsOneDecodedOnFirstUse)
{
    testing_support::TempFolder folder;
    const struct {
        const char* name;
        std::string bytes;
        QImage::Format format;
        QPoint at;
        QRgb pixel; // as drawn
        CL_Rect opaque_core;
    } cases[] = {
        {"opaque.png", Encoded(Blue(), "png"), QImage::Format_RGB32, {5, 3}, qRgb(0, 0, 255), CL_Rect(0, 0, 6, 4)},
        {"opaque.bmp", Encoded(Blue(), "bmp"), QImage::Format_RGB32, {5, 3}, qRgb(0, 0, 255), CL_Rect(0, 0, 6, 4)},
        {"framed.png", Encoded(Framed(), "png"), QImage::Format_ARGB32_Premultiplied, {19, 3},
         qRgba(128, 0, 0, 128), CL_Rect(1, 0, 19, 4)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::filesystem::path path = Write(folder, each.name, each.bytes);

        cl_test::DecodePoolHold hold;
        ASSERT_TRUE(hold.holds());
        const CL_Image on_first_use = CL_Image::open_file(path.string());
        const QImage used = on_first_use.get_picture();
        const CL_Image ahead = CL_Image::open_file(path.string());
        hold.finish();
        // Decoded on first use from now on, it would be the transparent stand-in.
        std::filesystem::remove(path);

        for (const CL_Image* image : {&on_first_use, &ahead}) {
            EXPECT_EQ(image->get_picture().format(), each.format);
            EXPECT_EQ(image->get_picture().pixel(each.at), each.pixel);
            EXPECT_EQ(image->get_opaque_core(CL_Rect(CL_Point(0, 0), image->get_size())), each.opaque_core);
        }
        EXPECT_EQ(ahead.get_picture(), used);
    }
}


// 64 x 64 of many colours, so that a JPEG of it has more coded data than tables.
QImage Noisy()
{
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) picture.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) & 255));
    }
    return picture;
}

// A BMP or JPEG cut short would draw its missing rows as whatever memory held (BMP) or grey
// (JPEG) with nothing said; like a cut PNG it is damaged: transparent in the header's size,
// and the log names it. Bytes read already are refused the same way.
TEST(PictureFileTest, APictureCutShortIsTransparentInItsSizeAndLogged)
{
    testing_support::TempFolder folder;
    const std::string bmp = Encoded(Noisy(), "bmp");
    const std::string jpeg = Encoded(Noisy(), "jpeg");
    const std::string png = Encoded(Noisy(), "png");
    // Halfway into the coded data after the JPEG's scan header.
    const std::size_t scan = jpeg.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const struct {
        const char* name;
        std::string whole;
        std::size_t cut;
    } cases[] = {
        {"cut.bmp", bmp, bmp.size() / 2},
        {"cut.jpg", jpeg, (scan + jpeg.size()) / 2},
        {"cut.png", png, png.size() / 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::filesystem::path whole = Write(folder, "whole", each.whole);
        const std::filesystem::path cut = Write(folder, each.name, each.whole.substr(0, each.cut));
        ASSERT_EQ(CL_PictureFile::load(Q(whole)).size(), QSize(64, 64));

        testing::internal::CaptureStderr();
        const CL_Image image = CL_Image::open_file(cut.string());
        EXPECT_EQ(image.get_size(), CL_Size(64, 64));
        ASSERT_EQ(image.get_picture().size(), QSize(64, 64));
        for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
            EXPECT_EQ(image.get_picture().pixel(corner), qRgba(0, 0, 0, 0)) << corner.x() << "," << corner.y();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Unable to load image: " + cut.string() + "\n"), std::string::npos) << log;

        EXPECT_TRUE(CL_PictureFile(Q(cut)).read().isNull());
        EXPECT_TRUE(CL_PictureFile::from_data(QByteArray::fromStdString(each.whole.substr(0, each.cut))).isNull());
        EXPECT_FALSE(CL_PictureFile::from_data(QByteArray::fromStdString(each.whole)).isNull());
    }
}

// A BMP header of 32-bit pixels, 20000 x 20000, without the pixels.
std::string HugeBmpHeader()
{
    std::string header = "BM";
    const auto put = [&header](std::uint32_t value, int bytes) {
        for (int index = 0; index < bytes; ++index) header += static_cast<char>(value >> (8 * index) & 0xFF);
    };
    put(54, 4);    // file size
    put(0, 4);     // reserved
    put(54, 4);    // pixels at
    put(40, 4);    // info header size
    put(20000, 4); // width
    put(20000, 4); // height
    put(1, 2);     // planes
    put(32, 2);    // bits per pixel
    for (int field = 0; field < 6; ++field) put(0, 4);
    return header;
}

// A header that claims more pixels than any picture may hold (here 1.6 GB of them) is no
// picture: nothing is decoded or filled in its size, the log names the file and its claim,
// and a picture the table needs fails by name. A large header within the bound keeps its size.
TEST(PictureFileTest, AHeaderClaimingTooManyPixelsIsNoPicture)
{
    testing_support::TempFolder folder;
    const std::string hugePng = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAATiAAAE4gCAYAAADjcEY5AAAACElEQVR4nAMAAAAAAUgGidIA"
                                                       "AAAASUVORK5CYII=").toStdString();
    const std::string largePng = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAEAAAABAACAYAAADyoyQXAAAACElEQVR4nAMAAAAAAUgG"
                                                        "idIAAAAASUVORK5CYII=").toStdString();
    const struct {
        const char* name;
        std::string bytes;
        bool claimLogged; // Qt's BMP reader refuses such a header itself
    } cases[] = {
        {"huge.png", hugePng, true},
        {"huge.bmp", HugeBmpHeader(), false},
    };
    for (const auto& [name, bytes, claimLogged] : cases) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = Write(folder, name, bytes);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CL_PictureFile(Q(path)).size().isValid());
        EXPECT_TRUE(CL_Image::open_file(path.string()).is_null());
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string claim = "Unable to load image: " + path.string() + ": its header claims 20000 x 20000 pixels\n";
        EXPECT_EQ(log.find(claim) != std::string::npos, claimLogged) << log;

        cl_test::Gui gui;
        testing::internal::CaptureStderr();
        try {
            CL_Image(gui.root->get_gc(), path.string());
            ADD_FAILURE() << "a picture the table needs was taken";
        } catch (const CL_Exception& exception) {
            EXPECT_EQ(exception.get_message(), "Unable to load image: " + path.string());
        }
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(CL_PictureFile(Q(Write(folder, "large.png", largePng))).size(), QSize(4096, 4096));
}

} // namespace
