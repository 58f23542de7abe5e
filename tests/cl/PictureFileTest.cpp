#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <zlib.h>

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

// A pipe in a picture's place would hold the start forever, and a device would be read
// without end: neither is opened as a picture. Bytes already read that hold no picture are
// none either.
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
    for (const QByteArray& bytes : {QByteArray(), QByteArray("no picture"), QByteArray("BM but no picture")})
        EXPECT_TRUE(CL_PictureFile::from_data(bytes).isNull()) << bytes.toStdString();
}

// A picture is checked when opened and decoded ahead or when first asked for; a file removed
// or broken after the check, before it is decoded, draws nothing in the header's size and says
// so on the log.
TEST(PictureFileTest, AnImageTakesItsSizeFromTheHeaderAndDecodesAheadOrWhenFirstAskedFor)
{
    testing_support::TempFolder folder;
    const std::string png = Encoded(Blue(), "png");
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded when first asked for");
        const std::filesystem::path whole = Write(folder, "whole.png", png);
        const std::filesystem::path cut = Write(folder, "cut.png", png);
        const std::filesystem::path kept = Write(folder, "kept.png", png);
        cl_test::DecodePoolHold hold;
        ASSERT_TRUE(hold.holds());
        const CL_Image image = CL_Image::open_file(whole.string());
        const CL_Image broken = CL_Image::open_file(cut.string());
        const CL_Image decoded = CL_Image::open_file(kept.string());
        ASSERT_FALSE(image.is_null());
        ASSERT_FALSE(broken.is_null());
        std::filesystem::remove(whole);
        // Cut a few bytes into the pixel data.
        Write(folder, "cut.png", png.substr(0, png.find("IDAT") + 8));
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
// (JPEG) with nothing said, a PNG nothing in its size once decoded: a picture cut short is no
// picture when it is opened, as a missing one is. The log names it, and a picture the table
// requires fails by the file's name. Bytes read already are refused the same way.
TEST(PictureFileTest, APictureCutShortIsNoPictureAndTheLogNamesIt)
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
        // Every pixel is there; the end chunk's checksum is not.
        {"end_cut.png", png, png.size() - 1},
    };
    cl_test::Gui gui;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::filesystem::path whole = Write(folder, "whole", each.whole);
        const std::filesystem::path cut = Write(folder, each.name, each.whole.substr(0, each.cut));
        ASSERT_EQ(CL_PictureFile::load(Q(whole)).size(), QSize(64, 64));

        testing::internal::CaptureStderr();
        EXPECT_TRUE(CL_Image::open_file(cut.string()).is_null());
        EXPECT_FALSE(CL_PictureFile(Q(cut)).size().isValid());
        EXPECT_TRUE(CL_PictureFile(Q(cut)).read().isNull());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Unable to load image: " + cut.string() + ": the file is cut short or damaged\n"),
                  std::string::npos)
            << log;
        try {
            CL_Image(gui.root->get_gc(), cut.string());
            ADD_FAILURE() << "a picture the table requires was taken";
        } catch (const CL_Exception& refusal) {
            EXPECT_EQ(refusal.get_message(), "Unable to load image: " + cut.string());
        }

        EXPECT_TRUE(CL_PictureFile::from_data(QByteArray::fromStdString(each.whole.substr(0, each.cut))).isNull());
        EXPECT_FALSE(CL_PictureFile::from_data(QByteArray::fromStdString(each.whole)).isNull());
    }
}

// A PNG chunk: length, name, data and the checksum of name and data.
std::string PngChunk(const std::string& name, const std::string& data)
{
    const auto big = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16 & 0xFF), char(value >> 8 & 0xFF), char(value & 0xFF)};
    };
    const std::string named = name + data;
    return big(std::uint32_t(data.size())) + named +
           big(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(named.data()), uInt(named.size()))));
}

// 3 x 2 opaque pixels, red, green and blue in each row, as a PNG of a header chunk, a text
// chunk, the pixels over two data chunks and the end chunk.
std::string ThreeByTwoPng()
{
    const std::string row = std::string(1, '\0') + std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 9);
    const std::string pixels = row + row;
    std::string packed(compressBound(uLong(pixels.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                       reinterpret_cast<const Bytef*>(pixels.data()), uLong(pixels.size())),
              Z_OK);
    packed.resize(packedSize);
    const std::string header("\x00\x00\x00\x03\x00\x00\x00\x02\x08\x02\x00\x00\x00", 13);
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("tEXt", std::string("Title\0cut", 9)) +
           PngChunk("IDAT", packed.substr(0, 5)) + PngChunk("IDAT", packed.substr(5)) + PngChunk("IEND", "");
}

// Whether Qt's own PNG reader draws all the pixels of the bytes.
bool QtDrawsAll(const std::string& bytes)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromStdString(bytes));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage read = reader.read();
    if (read.size() != QSize(3, 2)) return false;
    const QRgb row[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (read.pixel(x, y) != row[x]) return false;
        }
    }
    return true;
}

// The check of a PNG when it is opened against Qt's reader, on every cut and every byte after
// the signature set to three values: the file is a picture exactly when Qt draws all its
// pixels, but for a cut into the end chunk's checksum (the file's last four bytes), which Qt
// still draws and the check refuses as cut short.
TEST(PictureFileTest, APngIsAPictureWhenOpenedExactlyWhenQtsReaderDrawsAllItsPixels)
{
    const std::string whole = ThreeByTwoPng();
    ASSERT_TRUE(QtDrawsAll(whole));
    testing_support::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "sample.png";
    int tried = 0;
    const auto check = [&](const std::string& bytes, const std::string& what, bool qtMayDrawIt) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const bool opened = CL_PictureFile(Q(path)).size() == QSize(3, 2);
        const bool drawn = QtDrawsAll(bytes);
        ++tried;
        if (qtMayDrawIt && !opened) return;
        EXPECT_EQ(opened, drawn) << what;
    };
    testing::internal::CaptureStderr();
    for (std::size_t cut = 8; cut < whole.size(); ++cut) check(whole.substr(0, cut), "cut at " + std::to_string(cut), cut >= whole.size() - 4);
    for (std::size_t at = 8; at < whole.size(); ++at) {
        for (const char value : {'\x00', '\xFF', 'A'}) {
            if (whole[at] == value) continue;
            std::string changed = whole;
            changed[at] = value;
            check(changed, "byte " + std::to_string(at) + " set to " + std::to_string(std::uint8_t(value)), false);
        }
    }
    testing::internal::GetCapturedStderr();
    EXPECT_GT(tried, 300);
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
