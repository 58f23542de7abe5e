#pragma once

#include <QImage>

class GameFolderContents;

// One overview picture of everything the generator made: each picture on a checkered
// ground (so transparency shows), scaled down when large, with its path and size.
class ContactSheet {
public:
    static QImage Paint(const GameFolderContents& contents);
};
