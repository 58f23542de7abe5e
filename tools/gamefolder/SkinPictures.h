#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class GameFolderContents;

// The pictures of the skinned windows. The platform folder gets the common skin
// ("Res/Common/": dialog frame, buttons, lists, menus, message-box icons) and the main
// window's frame ("Res/CardFrame/"); the game folder gets the game's own window frame
// ("Images/Frame/") and its message-box look ("Images/MsgBox/"). Exact magenta marks what
// lies outside a window's shape or is transparent in a key-coloured picture.
class SkinPictures {
public:
    static void AddPlatformTo(GameFolderContents& contents);
    static void AddGameTo(GameFolderContents& contents);

    // Every pixel less than half opaque becomes exact magenta, the rest opaque.
    static QImage OnMagenta(const QImage& picture);

private:
    struct FrameLook {
        QColor bandTop;
        QColor bandBottom;
        QColor border;
        QColor inner;
        QColor line;
        int band;
        int bottom;
        int side;
        int corner;
        int radius;
    };

    static QImage FramePicture(const FrameLook& look, QSize size);
    static QImage OnBand(const QImage& strip, const FrameLook& look);
    static void AddFramePieces(GameFolderContents& contents, const QString& folder, const FrameLook& look,
                               const QStringList& names);
    static QImage TitleButtonStrip(QSize cell, const QString& glyph, const QColor& base, int cells);
    static QImage GlyphStrip(bool radio);
    static void AddCommonSkin(GameFolderContents& contents);
    static void AddMessageBoxIcons(GameFolderContents& contents);
};
