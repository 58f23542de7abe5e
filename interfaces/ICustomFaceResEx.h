#pragma once

#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"

#include <cstdint>

inline constexpr GUID CLSID_CustomFaceResEx = GuidFromText("BAD7BE75-5606-4230-A22B-E05816C76F98");
inline constexpr GUID IID_ICustomFaceResEx = GuidFromText("863327D2-BCF9-46A0-B019-A0F0F87B6035");

// The second version of the custom titles, with its own data file.
class ICustomFaceResEx : public IUnknownEx {
public:
    // 3: a relative path is taken in the platform folder.
    virtual bool LoadFaceFile(const char* file) = 0;
    // 4: the picture file of a custom face into `path` (NUL-terminated, cut to fit); false
    // when the component does not have that face.
    virtual bool GetCustomFacePath(std::uint32_t faceKey, char* path, std::uint32_t size) = 0;

protected:
    ~ICustomFaceResEx() = default;
};
