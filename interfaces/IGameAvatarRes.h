#pragma once

#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"

#include <cstdint>

inline constexpr GUID CLSID_GameAvatarRes = GuidFromText("00F85BDB-46F4-42C7-9CD6-1AA0453F4198");
inline constexpr GUID IID_IGameAvatarRes = GuidFromText("8CE44185-6211-4BCD-A92F-2EB12558F5A4");

// The platform's avatar show: the folder of the avatar pictures. Pictures are asked for
// through IGameAvatarResEx.
class IGameAvatarRes : public IUnknownEx {
public:
    // 3: a relative folder is taken in the platform folder.
    virtual bool SetAvatarFolder(const char* folder) = 0;

protected:
    ~IGameAvatarRes() = default;
};
