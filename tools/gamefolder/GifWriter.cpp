/*
 * Builds GIF89a bytes by hand. Encode writes the header and one colour table sized from the first
 * frame, then a loop block, then for each frame a delay block, a full-size placement and its
 * pixels. CompressPixels turns each frame's colour indexes into LZW codes. CodeWriter packs those
 * codes from the low bit up and cuts them into length-prefixed sub-blocks.
 */
#include "tools/gamefolder/GifWriter.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace {

// Codes never exceed 12 bits, so codes 0 to 4095 are all the table can hold before it must
// restart.
constexpr int MaxCodeSize = 12;
constexpr int MaxCode = (1 << MaxCodeSize) - 1;
constexpr int SubBlockSize = 255;

// Little-endian, keeping only the low 16 bits: 300 is written as 0x2C, then 0x01.
void PutU16(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Codes packed from the least significant bit up, as GIF stores them.
class CodeWriter {
public:
    void Put(int code, int size)
    {
        // After each Put fewer than 8 bits stay pending, so with codes of at most 12 bits the
        // buffer never holds more than 19.
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += size;
        for (; count_ >= 8; count_ -= 8, bits_ >>= 8)
            bytes_.append(static_cast<char>(bits_ & 0xFF));
    }
    QByteArray Finish()
    {
        // A partial last byte is padded with zero bits. The bytes are then cut into blocks of at
        // most 255, each after its length: 600 bytes become 255, 255 and 90, and a zero length
        // ends the data. Nothing is reset, so call this once.
        if (count_ > 0)
            bytes_.append(static_cast<char>(bits_ & 0xFF));
        QByteArray blocks;
        for (qsizetype at = 0; at < bytes_.size(); at += SubBlockSize) {
            const qsizetype length = std::min<qsizetype>(SubBlockSize, bytes_.size() - at);
            blocks.append(static_cast<char>(length));
            blocks.append(bytes_.mid(at, length));
        }
        blocks.append('\0');
        return blocks;
    }

private:
    std::uint32_t bits_ = 0;
    int count_ = 0;
    QByteArray bytes_;
};

} // namespace

QByteArray GifWriter::CompressPixels(const std::vector<std::uint8_t>& pixels, int minCodeSize)
{
    // With minCodeSize 2 the clear code is 4, the end code is 5, the first new entry is 6, and
    // codes start 3 bits wide.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    CodeWriter writer;
    // Maps a prefix code shifted left 8 bits, plus the next index, to the code of that longer
    // string.
    std::unordered_map<std::uint32_t, int> table;
    int codeSize = minCodeSize + 1;
    int lastCode = end;
    writer.Put(clear, codeSize);
    int current = -1;
    for (const std::uint8_t pixel : pixels) {
        // The first pixel only starts the current string.
        if (current < 0) {
            current = pixel;
            continue;
        }
        const std::uint32_t key = (static_cast<std::uint32_t>(current) << 8) | pixel;
        if (const auto found = table.find(key); found != table.end()) {
            current = found->second;
            continue;
        }
        // The string plus this pixel is new: emit the string's code, give the longer string the
        // next code, and start again from this pixel alone.
        writer.Put(current, codeSize);
        table.emplace(key, ++lastCode);
        // With minCodeSize 2, adding code 8 makes 8 >= 1 << 3, so later codes take 4 bits.
        if (lastCode >= (1 << codeSize) && codeSize < MaxCodeSize)
            ++codeSize;
        // Reaching 4095 sends a clear code at the current width, then resets the table, the width
        // and the next code as at the start.
        if (lastCode == MaxCode) {
            // A full table starts again.
            writer.Put(clear, codeSize);
            table.clear();
            codeSize = minCodeSize + 1;
            lastCode = end;
        }
        current = pixel;
    }
    // With no pixels this is skipped, and only the clear and end codes are written.
    if (current >= 0) {
        writer.Put(current, codeSize);
        // The reader adds an entry for that last code and may widen its codes before the end.
        if (lastCode + 1 >= (1 << codeSize) && codeSize < MaxCodeSize)
            ++codeSize;
    }
    writer.Put(end, codeSize);
    return writer.Finish();
}

QByteArray GifWriter::Encode(const std::vector<QImage>& indexedFrames, int delayCs)
{
    if (indexedFrames.empty())
        return {};
    const QImage& first = indexedFrames.front();
    const QList<QRgb> colours = first.colorTable();
    // At least two entries are counted, and tableBits is at least 2. For example, 16 colours give
    // bit_width(15) = 4, 3 colours give 2, and a single colour also gives 2. Unused entries are
    // written black.
    const auto entries = static_cast<unsigned>(std::max<qsizetype>(colours.size(), 2));
    const int tableBits = std::max(2, static_cast<int>(std::bit_width(entries - 1)));
    QByteArray out("GIF89a");
    PutU16(out, first.width());
    PutU16(out, first.height());
    out.append(static_cast<char>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
    out.append('\0');
    out.append('\0');
    for (int entry = 0; entry < (1 << tableBits); ++entry) {
        const QRgb colour = entry < colours.size() ? colours[entry] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qBlue(colour)));
    }
    // Loop for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    PutU16(out, 0);
    out.append('\0');
    // Every frame gets the same delay and is placed whole at 0, 0 with its own width and height,
    // using the shared table. tableBits goes before the pixels as the LZW minimum code size.
    for (const QImage& frame : indexedFrames) {
        out.append("\x21\xF9\x04\x04", 4);
        PutU16(out, delayCs);
        out.append('\0');
        out.append('\0');
        out.append('\x2C');
        PutU16(out, 0);
        PutU16(out, 0);
        PutU16(out, frame.width());
        PutU16(out, frame.height());
        out.append('\0');
        std::vector<std::uint8_t> pixels;
        pixels.reserve(static_cast<std::size_t>(frame.width() * frame.height()));
        // Indexed8 scan lines are padded to four bytes, so only the first width bytes of each line
        // are taken.
        for (int y = 0; y < frame.height(); ++y) {
            const uchar* line = frame.constScanLine(y);
            pixels.insert(pixels.end(), line, line + frame.width());
        }
        out.append(static_cast<char>(tableBits));
        out.append(CompressPixels(pixels, tableBits));
    }
    out.append('\x3B');
    return out;
}
