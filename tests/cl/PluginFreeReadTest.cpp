// In a program of its own: whether an image plugin is loaded is a state of the whole process,
// and any other picture test may load them all.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <fstream>
#include <sstream>
#include <string>

#include "cl/CL_PictureFile.h"

namespace {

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
// BMP by their first bytes, without asking every image plugin. (Bytes of no known signature
// do ask them, so their refusal is tested with the other pictures: here it would load the
// plugins for every later run of this test in the process.)
TEST(PluginFreeReadTest, BytesOfPngAndBmpAreReadWithoutImagePlugins)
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
}

} // namespace
