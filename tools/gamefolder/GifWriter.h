#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// Writes an endlessly looping GIF89a animation (Qt reads GIF but cannot write it). The
// frames share one size and the colour table of the first, whose length must be a power of
// two from 4 to 256 entries; each frame shows for `delayCs` hundredths of a second.
class GifWriter {
public:
    static QByteArray Encode(const std::vector<QImage>& indexedFrames, int delayCs);
    // The pixels of one frame (colour indexes, row by row) as GIF's LZW code stream with
    // its sub-blocks and terminator; `minCodeSize` the bits of a colour index (2 to 8).
    static QByteArray CompressPixels(const std::vector<std::uint8_t>& pixels, int minCodeSize);
};
