#pragma once

class GameFolderContents;

// The players' pictures of the platform folder, one look per face value (see
// interfaces/FaceLooks.h: six men, then six women): the avatar show's seated figures in
// "GameAvatar/<value>.png" (91 x 138, the seat's avatar box, framed in the table's wood and
// gold) with "GameAvatar/Default.png" (a plain silhouette) for any other value, and the
// player list's faces in "Face/<value>.png" (16 x 16, the same head and shoulders).
class PlayerPictures {
public:
    static void AddPlatformTo(GameFolderContents& contents);
};
