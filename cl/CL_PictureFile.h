#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>

// A picture file opened for reading: a regular file of at most `SizeLimit` bytes (a pipe, a
// device or a folder in its place reads as no picture, and is never waited for), read whole
// once, through the bounded reader, when it is opened; its check and its decoder both read
// those bytes. PNG, BMP and JPEG, the formats of the game's pictures, are told by their first
// bytes and read by Qt's own readers at once. Anything else goes through Qt's format
// detection, which loads every image plugin once to ask each of them: a good part of the
// program's start when it happens for the first picture.
//
// A header is not trusted with the memory: one that claims more pixels than `PixelByteLimit`
// holds is no picture. A PNG, BMP or JPEG file that does not hold all its pixels is no picture
// either, told when its size is asked for: a PNG must reach its end chunk through whole chunks
// whose checksums hold, a BMP hold the rows its header promises, a JPEG reach its end marker
// (Qt's readers would give a BMP's missing rows as whatever the memory held, a JPEG's as grey,
// and say nothing).
class CL_PictureFile {
public:
    enum class Unknown {
        ByName,    // another format is told by the name's suffix, else by the content
        ByContent, // whatever the name says
    };

    // Far above any picture of the game (the largest, a card sheet, is a few hundred kilobytes).
    static constexpr std::size_t SizeLimit = 64 * 1024 * 1024;
    // Qt's own default allocation limit for a decoded picture, 32-bit pixels: far above the
    // game's largest picture (the big card sheet, under 4 MB decoded).
    static constexpr qint64 PixelByteLimit = 128 * 1024 * 1024;

    explicit CL_PictureFile(const QString& path, Unknown unknown = Unknown::ByName);
    // The picture of a file as QImage::load reads it; null when it cannot be read.
    static QImage load(const QString& path);
    // The picture held by a file's bytes already read, told apart the same way.
    static QImage from_data(const QByteArray& bytes);
    // The picture of a file whose header gave `size` when it was checked. A file that does not
    // read as a picture of that size now (changed or broken since) gives a transparent one of
    // that size, with a line on the log, so that every size taken from the header stays true.
    static QImage read_checked(const QString& path, const QSize& size, Unknown unknown = Unknown::ByName);

    // The header is a picture's this reader can read.
    bool can_read();
    // From the header; invalid, with a line on the log, when it claims more than
    // `PixelByteLimit` or the file does not hold all its pixels; invalid when it holds none.
    QSize size();
    // The next picture (the next frame of an animation); null at the end or on an error, and
    // for a file cut short.
    QImage read();
    // Of an animation: whether the format has frames, and how long the frame read shows.
    bool is_animation() const;
    int next_delay_ms() const;

private:
    // The picture of `bytes`, nothing when the file could not be read; `path` names it on the log.
    CL_PictureFile(const QString& path, std::optional<std::string> bytes, Unknown unknown);

    QString path_;
    std::string bytes_; // the whole file; the buffer reads it in place
    QBuffer buffer_;
    QImageReader reader_;
    // The bytes hold every byte the picture's header and structure promise.
    bool whole_ = false;
};
