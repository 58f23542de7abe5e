#pragma once

#include <QImage>
#include <QRect>
#include <string>

class QWidget;

// Screenshots of the program's own windows. A picture is rendered by the window itself
// rather than read back from the screen, which is not possible everywhere on Linux and
// would take whatever covers the window. Files are uncompressed BMP at the picture's own
// depth, written whole or not at all.
class CScreenCapture {
public:
    // The rectangle (in the widget's coordinates) of what the widget and its children draw.
    static QImage CaptureWidgetRect(QWidget& widget, const QRect& rect);
    // The clipboard gets its own copy of the picture. False without a clipboard or picture.
    static bool CopyToClipboard(const QImage& picture);
    // 32-bit pictures give 32-bit files, 16-bit ones 16-bit (5-5-5) files without colour
    // table, 8-bit indexed ones 8-bit files with 256 table entries, others 24-bit files.
    // False, with nothing written, when the file cannot be stored whole.
    static bool SaveBitmapToFile(const QImage& picture, const std::string& path);
    // The BMP file's bytes as `SaveBitmapToFile` writes them.
    static std::string BitmapFileBytes(const QImage& picture);
    // Asks for a BMP file name with Qt's save dialog (starting in the desktop folder with
    // the given name) and writes the picture there. True only when the file was written
    // whole; false when the user cancelled or the file could not be stored.
    static bool AskAndSaveBitmap(const QImage& picture, const std::string& defaultName, QWidget* parent);
};
