/*
 * Encodes indexed frames with GifWriter::Encode and reads the bytes back through Qt's GIF reader
 * from an in-memory buffer. The test compares each frame's pixels and delay, and the loop count.
 * It also checks that an empty frame list encodes to no bytes.
 */
#include "tools/gamefolder/GifWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <random>

namespace {

// Each entry gets its own colour, so a misplaced index shows in the decoded pixels. At least two
// entries are needed because of the division; with 4 entries, entry 1 is qRgb(85, 1, 170).
QList<QRgb> GreyTable(int entries)
{
    QList<QRgb> table;
    for (int entry = 0; entry < entries; ++entry)
        table.append(qRgb(entry * 255 / (entries - 1), entry, 255 - entry * 255 / (entries - 1)));
    return table;
}

// Every index the function returns must lie inside the colour table.
QImage Frame(QSize size, const QList<QRgb>& table, const std::function<int(int, int)>& index)
{
    QImage frame(size, QImage::Format_Indexed8);
    frame.setColorTable(table);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            frame.setPixel(x, y, static_cast<uint>(index(x, y)));
    }
    return frame;
}

// What Qt's reader makes of the encoded animation: each frame's colours and delay.
struct Decoded {
    std::vector<QImage> frames;
    std::vector<int> delaysMs;
    int loops = 0;
};

// Takes the bytes by value because QBuffer needs a non-const array. It reads until the reader
// returns a null frame.
Decoded Decode(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    Decoded decoded;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        decoded.frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        decoded.delaysMs.push_back(reader.nextImageDelay());
    }
    decoded.loops = reader.loopCount();
    return decoded;
}

// Frames come back pixel for pixel through Qt's reader, also where the codes widen to
// twelve bits and the code table fills and starts again (noise of 256 colours), with the
// smallest table, a single pixel and runs of one colour.
TEST(GifWriter, FramesReadBackPixelForPixel)
{
    // The fixed seed makes the noise repeatable from run to run. The lambda captures the generator
    // by reference, so the two noise frames of a case differ from each other.
    std::mt19937 random(7);
    struct Case {
        const char* name;
        QSize size;
        int colours;
        std::function<int(int, int)> index;
    };
    const Case cases[] = {
        {"noise", QSize(181, 173), 256, [&random](int, int) { return int(random() % 256); }},
        {"four colours", QSize(33, 17), 4, [](int x, int y) { return (x / 3 + y) % 4; }},
        {"one pixel", QSize(1, 1), 4, [](int, int) { return 3; }},
        {"one colour", QSize(120, 90), 64, [](int, int) { return 17; }},
        {"stripes", QSize(64, 64), 64, [](int x, int y) { return (x * y) % 64; }},
    };
    for (const Case& each : cases) {
        const QList<QRgb> table = GreyTable(each.colours);
        // Two frames per case show that a second frame encodes as well as the first.
        const std::vector<QImage> frames{Frame(each.size, table, each.index), Frame(each.size, table, each.index)};
        // The delay of 8 is in hundredths of a second, so it reads back as 80 ms.
        const Decoded decoded = Decode(GifWriter::Encode(frames, 8));
        ASSERT_EQ(decoded.frames.size(), frames.size()) << each.name;
        for (std::size_t frame = 0; frame < frames.size(); ++frame) {
            EXPECT_EQ(decoded.frames[frame], frames[frame].convertToFormat(QImage::Format_RGB32))
                << each.name << " frame " << frame;
            EXPECT_EQ(decoded.delaysMs[frame], 80) << each.name;
        }
        EXPECT_EQ(decoded.loops, -1) << each.name << ": loops for ever";
    }
}

TEST(GifWriter, NoFramesGiveNoFile)
{
    // Encoding no frames gives an empty array, not a header alone.
    EXPECT_TRUE(GifWriter::Encode({}, 8).isEmpty());
}

} // namespace
