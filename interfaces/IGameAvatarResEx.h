#pragma once

#include "interfaces/IGameAvatarRes.h"

inline constexpr GUID IID_IGameAvatarResEx = GuidFromText("B7514A06-4608-424B-9F48-0D1AAD297F3C");

inline constexpr std::uint32_t AVATAR_PATH_SIZE = 260;

// The avatar show's picture look-up, asked for through the avatar component's query.
class IGameAvatarResEx : public IGameAvatarRes {
public:
    MARDLE_RESERVED_SLOT(4)
    MARDLE_RESERVED_SLOT(5)
    MARDLE_RESERVED_SLOT(6)
    MARDLE_RESERVED_SLOT(7)
    MARDLE_RESERVED_SLOT(8)
    // 9: the picture of a user into `path` (NUL-terminated, cut to `size`); user id 0 stands
    // for a hidden user and gives the picture of the face value alone. False without a picture.
    virtual bool GetAvatarPath(std::uint32_t userId, std::uint32_t faceValue, char* path, std::uint32_t size) = 0;

protected:
    ~IGameAvatarResEx() = default;
};
