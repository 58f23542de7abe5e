#pragma once

#include <string>

class CSkinButton;
class CSkinPicture;
class QPainter;

// Helpers every painting window of the frame uses: the process's picture cache, partial
// picture drawing and button strips through the cache.
class CUtilitFun {
public:
    // Image-library format codes callers pass; the content decides the format in the end.
    static constexpr int FormatDetect = 0;
    static constexpr int FormatBmp = 1;
    static constexpr int FormatGif = 2;
    static constexpr int FormatPng = 4;

    // The picture of `path`, shared by every caller whose path differs only in letter
    // case. The first call loads it (an animation shows its last frame); a failed load
    // stays empty until a call with `reload`. Null for an empty path.
    static CSkinPicture* GetCachedImage(const std::string& path, int format, bool reload = false);
    // Draws the picture at its own size at (x − sourceX, y − sourceY), clipped to the
    // rectangle (x, y, width, height).
    static void DrawImagePart(QPainter& painter, const CSkinPicture* picture, int x, int y, int width, int height,
                              int sourceX, int sourceY);
    // Gives the button the cached strip of `path` (cells by `layout`, not stretched) and
    // sizes it to one cell; false when the picture is not there.
    static bool LoadButtonImage(CSkinButton& button, const std::string& path, int layout);
};
