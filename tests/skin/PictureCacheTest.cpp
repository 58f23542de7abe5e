/*
 * Tests the skin picture code: the shared picture cache behind CUtilitFun::GetCachedImage, button
 * strips, partial drawing, the magenta region, and CSkinPicture's deferred decoding. Each fixture
 * test writes its pictures into a fresh temporary folder. The decoding tests take a
 * cl_test::DecodePoolHold first, so the background pool decodes ahead only when the test calls
 * finish(). Between Load and the first Image() call the test can rewrite or cut the file and check
 * which bytes end up shown.
 */
#include "skin/CSkinButton.h"
#include "skin/CSkinPicture.h"
#include "skin/CUtilitFun.h"
#include "tests/cl/DecodePoolHold.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/support/StagedTree.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// An opaque picture of one colour.
QImage Filled(int width, int height, Qt::GlobalColor color)
{
    // Format_RGB32 carries no alpha, so the picture is opaque and colours compare exactly through
    // QColor.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

class PictureCacheTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for every test, so each test gets its own empty folder_.
    std::string Path(const char* name) const { return (folder_.Path() / name).string(); }
    testing_support::TempFolder folder_;
};

TEST_F(PictureCacheTest, PathsEqualButForCaseShareOnePicture)
{
    // The file is saved with an uppercase name, and the lowercase lookup below must return the
    // same pointer rather than a second entry.
    skin_testing::SavePicture(folder_.Path() / "Strip.PNG", QImage(40, 10, QImage::Format_RGB32));
    CSkinPicture* first = CUtilitFun::GetCachedImage(Path("Strip.PNG"), CUtilitFun::FormatPng);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_EQ(CUtilitFun::GetCachedImage(Path("strip.png"), CUtilitFun::FormatPng), first);
    EXPECT_EQ(CUtilitFun::GetCachedImage("", CUtilitFun::FormatPng), nullptr);
}

TEST_F(PictureCacheTest, MissingFileStaysEmptyUntilReloaded)
{
    // A missing file still gets a cache entry, which stays unloaded. A later lookup without the
    // reload flag returns it as it is, even after the file appears.
    CSkinPicture* picture = CUtilitFun::GetCachedImage(Path("late.bmp"), CUtilitFun::FormatBmp);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->IsLoaded());
    skin_testing::SavePicture(folder_.Path() / "late.bmp", QImage(8, 8, QImage::Format_RGB32));
    EXPECT_FALSE(CUtilitFun::GetCachedImage(Path("late.bmp"), CUtilitFun::FormatBmp)->IsLoaded());
    // The reload flag reads the file again into the same object, so holders of the old pointer see
    // the new pixels.
    EXPECT_EQ(CUtilitFun::GetCachedImage(Path("late.bmp"), CUtilitFun::FormatBmp, true), picture);
    EXPECT_TRUE(picture->IsLoaded()) << "a reload tries the file again, in place";
}

TEST_F(PictureCacheTest, ContentDecidesTheFormatAndButtonStripsSizeTheButton)
{
    // A BMP strip asked for as PNG: the content wins.
    skin_testing::SavePicture(folder_.Path() / "face.bmp", QImage(101, 24, QImage::Format_RGB32));
    CSkinButton button;
    ASSERT_TRUE(CUtilitFun::LoadButtonImage(button, Path("face.bmp"), CSkinButton::LayoutFiveCells));
    EXPECT_EQ(button.size(), QSize(20, 24)) << "101 / 5 cells rounds down";
    // The button is left as it was, and only the false return reports the missing file.
    EXPECT_FALSE(CUtilitFun::LoadButtonImage(button, Path("none.png"), CSkinButton::LayoutFiveCells));
}

TEST_F(PictureCacheTest, AnimationKeepsItsLastFrame)
{
    // Two frames of a GIF written by hand: Qt writes no GIF, so the file comes as bytes.
    const QByteArray gif = QByteArray::fromBase64(
        "R0lGODlhAgACAPAAAP8AAAAA/yH/C05FVFNDQVBFMi4wAwEAAAAh+QQAAAAAACwAAAAAAgACAAACBARBEAUAIfkEAAAAAAAsAAAAAAIAAgAAAgQMwzAFADs=");
    // The GIF bytes are written raw through QFile rather than through SavePicture.
    QFile file(QString::fromStdString(Path("anim.gif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gif);
    file.close();
    CSkinPicture* picture = CUtilitFun::GetCachedImage(Path("anim.gif"), CUtilitFun::FormatGif);
    ASSERT_TRUE(picture->IsLoaded());
    // The pixel checked here must come from the final frame, not the first.
    EXPECT_EQ(QColor(picture->Image().pixel(0, 0)), QColor(0, 0, 255));
}

TEST_F(PictureCacheTest, DrawImagePartClipsToItsRectangle)
{
    CSkinPicture picture;
    QImage source(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        source.setPixel(x, 0, qRgb(x * 60, 0, 0));
    picture.SetImage(source);
    QImage target(4, 1, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    // The expectations below show target columns 1 and 2 receiving source columns 2 and 3 (red 120
    // and 180). Columns 0 and 3 stay white, so nothing is drawn outside the 2×1 rectangle.
    CUtilitFun::DrawImagePart(painter, &picture, 1, 0, 2, 1, 2, 0);
    painter.end();
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(1, 0), qRgb(120, 0, 0));
    EXPECT_EQ(target.pixel(2, 0), qRgb(180, 0, 0));
    EXPECT_EQ(target.pixel(3, 0), qRgb(255, 255, 255));
}

TEST_F(PictureCacheTest, PixelsAreReadWhenFirstAskedFor)
{
    // The file changes between loading and the first use of the pixels, while the pictures
    // decoded ahead wait: what is shown is the file as it is at first use, with the size read
    // at loading.
    const QImage red = Filled(6, 4, Qt::red);
    const QImage green = Filled(6, 4, Qt::green);
    skin_testing::SavePicture(folder_.Path() / "late.bmp", red);
    // holds() confirms the pool is really stopped; otherwise the file could be decoded before it
    // changes.
    cl_test::DecodePoolHold hold;
    ASSERT_TRUE(hold.holds());
    CSkinPicture picture;
    // Load reads only the size here, so Width and Height are known before any pixel is decoded.
    ASSERT_TRUE(picture.Load(Path("late.bmp")));
    EXPECT_EQ(picture.Width(), 6);
    EXPECT_EQ(picture.Height(), 4);
    skin_testing::SavePicture(folder_.Path() / "late.bmp", green);
    // The first Image() call decodes the file as it stands now, green, not as it was at Load.
    EXPECT_EQ(QColor(picture.Image().pixel(5, 3)), QColor(Qt::green));
    skin_testing::SavePicture(folder_.Path() / "late.bmp", red);
    EXPECT_EQ(QColor(picture.Image().pixel(5, 3)), QColor(Qt::green)) << "decoded once";
}

TEST_F(PictureCacheTest, PictureBrokenAfterLoadingIsTransparentOfItsSize)
{
    // Both orders are run: the pool decodes the broken file, or the first Image() call does.
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded when first asked for");
        skin_testing::SavePicture(folder_.Path() / "cut.png", QImage(6, 4, QImage::Format_RGB32));
        cl_test::DecodePoolHold hold;
        ASSERT_TRUE(hold.holds());
        CSkinPicture picture;
        ASSERT_TRUE(picture.Load(Path("cut.png")));
        QFile file(QString::fromStdString(Path("cut.png")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The file is cut to 40 bytes after loading, so its 6×4 size is already recorded but the
        // data no longer decodes.
        ASSERT_TRUE(file.resize(40));
        file.close();
        if (ahead) {
            // The pool decodes the cut file now, and the good file written next is not read again.
            hold.finish();
            // Decoded while it was broken: it stays so.
            skin_testing::SavePicture(folder_.Path() / "cut.png", QImage(6, 4, QImage::Format_RGB32));
        }
        // Either way the result keeps the loaded size and is fully transparent, checked at two
        // opposite corners.
        ASSERT_EQ(picture.Image().size(), QSize(6, 4));
        EXPECT_EQ(qAlpha(picture.Image().pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(picture.Image().pixel(5, 3)), 0);
    }
}

// Controls keep the picture's address across reloads: a reload while the first file waits to
// be decoded, or is decoded but not yet used, shows the second file only.
TEST_F(PictureCacheTest, AReloadShowsTheSecondFileWhateverBecomesOfTheFirstFilesDecoding)
{
    skin_testing::SavePicture(folder_.Path() / "first.bmp", Filled(6, 4, Qt::red));
    skin_testing::SavePicture(folder_.Path() / "second.png", Filled(3, 2, Qt::green));
    // These are the three points at which the pool is allowed to decode.
    enum class PoolRuns { AfterFirstLoad, AfterReload, AfterFirstUse };
    for (const PoolRuns runs : {PoolRuns::AfterFirstLoad, PoolRuns::AfterReload, PoolRuns::AfterFirstUse}) {
        SCOPED_TRACE(int(runs));
        cl_test::DecodePoolHold hold;
        ASSERT_TRUE(hold.holds());
        CSkinPicture picture;
        ASSERT_TRUE(picture.Load(Path("first.bmp")));
        if (runs == PoolRuns::AfterFirstLoad) hold.finish();
        ASSERT_TRUE(picture.Load(Path("second.png")));
        if (runs == PoolRuns::AfterReload) hold.finish();
        EXPECT_EQ(picture.Width(), 3);
        ASSERT_EQ(picture.Image().size(), QSize(3, 2));
        // This last finish() drains any decode still pending, so a late result from first.bmp
        // would show up in the checks after it.
        hold.finish();
        ASSERT_EQ(picture.Image().size(), QSize(3, 2));
        EXPECT_EQ(QColor(picture.Image().pixel(2, 1)), QColor(Qt::green));
    }
}

TEST_F(PictureCacheTest, FileThatIsNoPictureFailsAtLoading)
{
    QFile file(QString::fromStdString(Path("text.bmp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    CSkinPicture picture;
    // Content that is no picture fails at Load itself, not at first use, and leaves the width at
    // 0.
    EXPECT_FALSE(picture.Load(Path("text.bmp")));
    EXPECT_FALSE(picture.IsLoaded());
    EXPECT_EQ(picture.Width(), 0);
}

TEST(SkinPictureTest, MagentaRegionHoldsExactlyTheMagentaPixels)
{
    CSkinPicture picture;
    QImage source = skin_testing::PictureWithMagenta(QSize(5, 3), Qt::blue, {{0, 0}, {1, 0}, {4, 2}});
    // This pixel differs from pure magenta in one red step, and it must stay out of the region.
    source.setPixel(2, 0, qRgb(254, 0, 255));
    picture.SetImage(source);
    const QRegion region = picture.MagentaRegion();
    // The two adjacent pixels on row 0 join into one 2×1 rectangle, and pixel (4, 2) adds a 1×1
    // rectangle.
    EXPECT_EQ(region, QRegion(0, 0, 2, 1) + QRegion(4, 2, 1, 1));
    picture.Clear();
    EXPECT_TRUE(picture.MagentaRegion().isEmpty()) << "the cached region goes with the picture";
}

} // namespace
