#pragma once

#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"

#include <cstdint>

inline constexpr GUID CLSID_RegionManager = GuidFromText("4A00B8C8-5028-44F5-8017-486F8CED5093");
inline constexpr GUID IID_IRegionManager = GuidFromText("A1106E9E-9D01-4E04-9B13-BF6CBB3AFA09");

// The platform's regions: names of the users' region keys.
class IRegionManager : public IUnknownEx {
public:
    MARDLE_RESERVED_SLOT(3)
    MARDLE_RESERVED_SLOT(4)
    MARDLE_RESERVED_SLOT(5)
    MARDLE_RESERVED_SLOT(6)
    MARDLE_RESERVED_SLOT(7)
    MARDLE_RESERVED_SLOT(8)
    MARDLE_RESERVED_SLOT(9)
    MARDLE_RESERVED_SLOT(10)
    MARDLE_RESERVED_SLOT(11)
    // 12: a relative path is taken in the platform folder.
    virtual bool LoadRegionFile(const char* file) = 0;
    // 13: the region's name into `name` (NUL-terminated, cut to fit); false for an unknown key.
    virtual bool GetRegionName(std::uint32_t regionKey, char* name, std::uint32_t size) = 0;

protected:
    ~IRegionManager() = default;
};
