/*
 * Looks up a seat picture by querying the avatar show for its extended interface, then releases
 * that reference once the path is copied out.
 */
#include "game/SeatAvatar.h"

#include "interfaces/IGameAvatarResEx.h"

std::string SeatAvatarPath(IGameAvatarRes* avatars, std::uint32_t userId, std::uint32_t faceValue)
{
    void* out = nullptr;
    // A negative query result means failure, and a success that leaves no pointer is treated the
    // same way.
    if (avatars == nullptr || avatars->QueryInterface(IID_IGameAvatarResEx, &out) < 0 || out == nullptr)
        return {};
    auto* pictures = static_cast<IGameAvatarResEx*>(out);
    char path[AVATAR_PATH_SIZE] = {};
    const bool found = pictures->GetAvatarPath(userId, faceValue, path, AVATAR_PATH_SIZE);
    // Released before the found check, so the reference is let go on both outcomes.
    pictures->Release();
    // Whatever the component wrote, the text ends inside the buffer.
    path[AVATAR_PATH_SIZE - 1] = '\0';
    return found ? std::string(path) : std::string();
}
