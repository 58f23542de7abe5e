#pragma once

#include <cstdint>

// The looks a user's face value picks in the platform's pictures: the avatar show's
// "<value>.png" (a seated figure, 91 x 138) and the face folder's "<value>.png" (16 x 16).
// Values 0 to 5 are men, 6 to 11 women; any other value has no look of its own and gets the
// avatar show's "Default.png".
inline constexpr std::uint32_t FACE_LOOKS_PER_GENDER = 6;
inline constexpr std::uint32_t FACE_LOOK_COUNT = 2 * FACE_LOOKS_PER_GENDER;
