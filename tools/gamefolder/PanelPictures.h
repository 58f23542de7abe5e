#pragma once

class GameFolderContents;

// The side panel's pictures in the platform folder's "Res/ListImage/": the player list's
// status strip (16-pixel cells: sitting, ready, watching, playing, away, and last the
// offline mark) and its member-level strip (21-pixel cells, levels 1 to 6 from the second
// cell on), both on the magenta key; the web pages' loading animation (a ring of dots
// going round) in "Res/Common/common_html_loading.gif" and "Res/Web/loading.gif"; the chat's
// emotions, sixteen faces of 24 pixels in "Res/Emotion/" ("smile.png", ...).
//
// In the game folder's "Images/Frame/": the lists' header back ("Header.bmp", its height
// the header's), column separator ("span.bmp") and the panel's scroll bars ("Scrollbar.bmp";
// the platform's common scroll bars are "Res/Common/scrollbar/scrollbar.bmp"): 11 x 3 cells
// of 16 pixels, the layout the skinned scroll bar reads.
class PanelPictures {
public:
    static void AddPlatformTo(GameFolderContents& contents);
    static void AddGameTo(GameFolderContents& contents);
};
