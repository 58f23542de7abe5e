#pragma once

class GameFolderContents;

// The prop bar's and the buy-prop dialog's pictures, and the icons of the four gifts
// (small for the bar, large for the dialog), drawn from the gifts' own animations.
class PropPictures {
public:
    static void AddTo(GameFolderContents& contents);
};
