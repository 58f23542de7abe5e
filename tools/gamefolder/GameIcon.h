#pragma once

#include <QImage>

class GameFolderContents;

// The game window's icon, which the desktop shows in its task bar and window list: two
// fanned cards, a spade behind a heart, on a felt tile framed in gold. A large picture and
// a small one drawn for its size, so that neither is a blurred copy of the other.
class GameIcon {
public:
    static constexpr int LargeSize = 256;
    static constexpr int SmallSize = 32;

    static QImage Paint(int size);
    static void AddTo(GameFolderContents& contents);
};
