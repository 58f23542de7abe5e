#pragma once

class GameFolderContents;

// The side panel's pictures in the platform folder's "Res/ListImage/": the player list's
// status strip (16-pixel cells: sitting, ready, watching, playing, away, and last the
// offline mark) and its member-level strip (21-pixel cells, levels 1 to 6 from the second
// cell on), both on the magenta key; the web pages' loading animation (a ring of dots
// going round) in "Res/Common/common_html_loading.gif" and "Res/Web/loading.gif"; the chat's
// emotions, sixteen faces of 24 pixels in "Res/Emotion/" ("smile.png", ...) with their
// catalogue "Emotion.ini" (GBK: each one's code "/:smile", Chinese name and picture).
//
// In the game folder's "Images/Frame/": the lists' header back ("Header.bmp", its height
// the header's), column separator ("span.bmp") and the panel's scroll bars ("Scrollbar.bmp";
// the platform's common scroll bars are "Res/Common/scrollbar/scrollbar.bmp"): 11 x 3 cells
// of 16 pixels, the layout the skinned scroll bar reads.
// Also there the remaining-tables dialog's background ("MatchRemainTableDlgBack.png", shaped
// by its transparent corners); the team list's default logo in
// "res/addin/gameteam/default_team_logo.png"; the match side panel's skin
// ("control_L/R/Top/Bottom/PropBack.bmp", "chat_L/R.bmp"), its chat tools' strips of three
// states drawn on the bottom picture's shades where they sit ("control_bt_SetFont.bmp" a
// palette, "control_bt_Expression.bmp" a face, "control_bt_CleanScreen.bmp" an eraser,
// "control_bt_PrintScreen.bmp" a camera, 22 x 22; "control_bt_SendChat.bmp" 38 x 24 and
// "control_bt_Task.bmp" 48 x 22 with their captions), the combo boxes' drop arrow
// ("arrow.png", four 16 x 20 cells on magenta) and, in "Images/match/", its
// information area in three pieces ("Match_InfoL/M/R.png", 250 high with the bands' lines),
// the separator, the yellow and grey 12-cell number strips (0 to 9, '+', '-') and the
// detail and reward buttons (three states).
class PanelPictures {
public:
    static void AddPlatformTo(GameFolderContents& contents);
    static void AddGameTo(GameFolderContents& contents);
};
