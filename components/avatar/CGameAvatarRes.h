#pragma once

#include "components/support/ComponentObject.h"
#include "interfaces/IGameAvatarResEx.h"

#include <filesystem>

// The avatar show: a user's own picture "User/<user id>.png" of the avatar folder, else the
// picture of his face value "<face value>.png" for the face values that have a look, else
// "Default.png".
class CGameAvatarRes final : public ComponentObject<IGameAvatarResEx, IID_IGameAvatarRes, IID_IGameAvatarResEx> {
public:
    bool SetAvatarFolder(const char* folder) override;
    bool GetAvatarPath(std::uint32_t userId, std::uint32_t faceValue, char* path, std::uint32_t size) override;

private:
    std::filesystem::path m_avatarFolder;
};
