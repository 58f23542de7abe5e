#pragma once

#include <cstdint>
#include <string>

class IGameAvatarRes;

// The picture of a player for his seat, from the avatar show: its picture look-up is asked
// for, given the user id (0 for a player whose values the room hides) and the face value, and
// let go again. Empty when there is no avatar show, it offers no look-up or it has no picture.
std::string SeatAvatarPath(IGameAvatarRes* avatars, std::uint32_t userId, std::uint32_t faceValue);
