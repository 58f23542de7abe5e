#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class GameFolderContents;
class QPainter;

// The table's frame animations: each a strip of frames side by side, and the sprite that
// plays it in the table's "resources.xml".
class AnimationStrips {
public:
    struct Animation {
        QString sprite;
        QString file;
        QSize frame;
        int frames;
        int speedMs;
        bool loop;
        // Paints frame `index` of `frames` into a transparent frame-sized area.
        std::function<void(QPainter&, int index, int frames, QSizeF size)> paint;
    };

    static const std::vector<Animation>& All();
    static void AddTo(GameFolderContents& contents);

    static QImage Strip(const Animation& animation);
    // One frame of the named sprite's animation drawn into a transparent picture of `size`;
    // an empty picture for an unknown sprite.
    static QImage Frame(const QString& sprite, int index, QSize size);
    // The resource file naming every sprite.
    static QByteArray ResourceFile();
};
