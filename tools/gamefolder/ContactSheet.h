#pragma once

#include <QImage>

class GameFolderContents;

// One overview picture of everything the generator made: each picture on a checkered
// ground (so transparency shows), scaled down when large, with its path and size.
class ContactSheet {
public:
    struct Options {
        // First each layout's table in play.
        bool tablesInPlay = true;
        // Small pictures are enlarged by this whole factor, pixel by pixel.
        int magnify = 1;
        int minimumTileWidth = 170;
    };
    static QImage Paint(const GameFolderContents& contents, const Options& options);
};
