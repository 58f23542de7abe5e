#pragma once

#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"

#include <cstdint>

inline constexpr GUID CLSID_GameRankManager = GuidFromText("F4D636EB-EC00-42EE-8B5C-427B4BD41B3C");
inline constexpr GUID IID_IGameRankManager = GuidFromText("5DCBA6BE-D41D-4AD6-9EBC-DB094ECE0A76");

// The platform's level names: the name of the level that a score (or egg or bean count) reaches.
class IGameRankManager : public IUnknownEx {
public:
    virtual bool SetGameFolder(const char* folder) = 0;                                     // 3
    // 4: the level name for `value` into `name` (NUL-terminated, cut to fit); false when
    // no level applies.
    virtual bool GetLevelName(std::int64_t value, char* name, std::uint32_t size) = 0;

protected:
    ~IGameRankManager() = default;
};
