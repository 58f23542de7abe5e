#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cl/CL_DecodeAhead.h"
#include "cl/CL_Image.h"
#include "tests/cl/DecodePoolHold.h"
#include "tests/support/StagedTree.h"

namespace {

// A decoding that counts its runs and tells on which thread it ran last.
struct CountedDecoding {
    std::atomic<int> runs{0};
    std::atomic<QThread*> thread{nullptr};

    std::function<int()> decode()
    {
        return [this] {
            thread = QThread::currentThread();
            ++runs;
            return 7;
        };
    }
};

TEST(DecodeAheadTest, AFirstUseDecodesItselfRatherThanWaitForWorkStillQueued)
{
    CountedDecoding used;
    CountedDecoding dropped;
    {
        cl_test::DecodePoolHold hold;
        ASSERT_TRUE(hold.holds());
        const auto ahead = CL_DecodeAhead<int>::start(used.decode());
        CL_DecodeAhead<int>::start(dropped.decode()); // nobody keeps it
        EXPECT_EQ(ahead->result(), 7);
        EXPECT_EQ(used.thread, QThread::currentThread());
        hold.finish();
        EXPECT_EQ(ahead->result(), 7);
    }
    EXPECT_EQ(used.runs, 1);
    EXPECT_EQ(dropped.runs, 0) << "work for a value nobody keeps does nothing";
}

TEST(DecodeAheadTest, AFirstUseWaitsForADecodingAlreadyRunning)
{
    QSemaphore running;
    QSemaphore go;
    std::atomic<int> runs{0};
    std::atomic<QThread*> thread{nullptr};
    const auto ahead = CL_DecodeAhead<int>::start([&] {
        running.release();
        go.acquire();
        thread = QThread::currentThread();
        ++runs;
        return 7;
    });
    ASSERT_NE(CL_DecodePool::pool(), nullptr);
    // Bounded only so that a decoding never started fails the test instead of hanging it.
    ASSERT_TRUE(running.tryAcquire(1, 60000)) << "not decoded ahead";
    std::thread releaser([&] { go.release(); });
    EXPECT_EQ(ahead->result(), 7);
    releaser.join();
    EXPECT_EQ(runs, 1);
    EXPECT_NE(thread, QThread::currentThread());
}

std::string Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(picture)) << format;
    return bytes.toStdString();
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

QImage Blue()
{
    QImage picture(20, 4, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    return picture;
}

// Decoded ahead on the pool or on first use, a picture is the same: pixels, format and the
// spans that drawing and covering rely on.
TEST(DecodeAheadTest, APictureDecodedAheadEqualsOneDecodedOnFirstUse)
{
    testing_support::TempFolder folder;
    const struct {
        const char* name;
        std::string bytes;
        QImage::Format format;
        QRgb last; // the pixel at (19, 3) as drawn
        CL_Rect opaque_core;
    } cases[] = {
        {"opaque.png", Encoded(Blue(), "png"), QImage::Format_RGB32, qRgb(0, 0, 255), CL_Rect(0, 0, 20, 4)},
        {"opaque.bmp", Encoded(Blue(), "bmp"), QImage::Format_RGB32, qRgb(0, 0, 255), CL_Rect(0, 0, 20, 4)},
        {"framed.png", Encoded(Framed(), "png"), QImage::Format_ARGB32_Premultiplied, qRgba(128, 0, 0, 128),
         CL_Rect(1, 0, 19, 4)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::filesystem::path path = folder.Path() / each.name;
        std::ofstream(path, std::ios::binary) << each.bytes;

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
            EXPECT_EQ(image->get_picture().pixel(19, 3), each.last);
            EXPECT_EQ(image->get_opaque_core(CL_Rect(0, 0, 20, 4)), each.opaque_core);
        }
        EXPECT_EQ(ahead.get_picture(), used);
    }
}

} // namespace
