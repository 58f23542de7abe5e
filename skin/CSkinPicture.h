#pragma once

#include <QImage>
#include <QRegion>
#include <memory>
#include <optional>
#include <string>

#include "cl/CL_DecodeAhead.h"

class QPainter;

// One picture of the skin. Controls borrow its address, so it is loaded and reloaded in
// place and never moves. A picture counts as loaded while it holds pixels; every user
// tests that before drawing or measuring it. A picture from a file is checked (its header
// read) when loaded and decoded ahead on other cores when there are any, else when its pixels
// are first asked for: the skin holds many pictures of windows shown only later.
class CSkinPicture {
public:
    // Loads a file (a program path: '\\' separators and any letter case are accepted); the
    // format is read from the content whatever the name says. `lastFrame` keeps the last
    // frame of an animation. A failure leaves the picture empty. A file that read well here
    // but not when decoded (changed or broken since) gives a transparent picture of its size.
    bool Load(const std::string& path, bool lastFrame = false);
    void SetImage(const QImage& image);
    void Clear();

    bool IsLoaded() const { return !size_.isEmpty(); }
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    const QImage& Image() const;

    // Pixels of this colour (platform colour value) are drawn transparent from now on.
    void SetTransparentColor(std::uint32_t colorRef);
    // The picture as drawn: the transparent colour cut out when one is set.
    const QImage& Drawable() const;
    // The pixels of exact magenta, computed on first use and kept with the picture.
    const QRegion& MagentaRegion() const;

    // Draws the source rectangle into the target rectangle (scaled without smoothing) with
    // the picture's transparency; nothing when not loaded.
    void Draw(QPainter& painter, const QRect& target, const QRect& source) const;
    void Draw(QPainter& painter, const QPoint& at) const;

private:
    void Forget();

    QSize size_;
    // The decoding of the file loaded last, until its pixels are taken; a reload or new pixels
    // drop it, so a decoding still running for an earlier file never reaches this picture.
    mutable std::shared_ptr<CL_DecodeAhead<QImage>> decoding_;
    mutable QImage image_;
    std::optional<std::uint32_t> transparent_;
    mutable std::optional<QImage> drawable_;
    mutable std::optional<QRegion> magenta_;
};

// A borrowed picture pointer counts as a picture only when it is set and loaded.
inline bool IsPictureLoaded(const CSkinPicture* picture)
{
    return picture != nullptr && picture->IsLoaded();
}
