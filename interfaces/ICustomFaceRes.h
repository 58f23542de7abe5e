#pragma once

#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"

#include <cstdint>

inline constexpr GUID CLSID_CustomFaceRes = GuidFromText("79F22D8C-9CCD-470B-A366-F71612FCA75D");
inline constexpr GUID IID_ICustomFaceRes = GuidFromText("D6FA60B5-CA84-4304-9113-6040E18BA048");

// The platform's custom titles (custom faces) of users.
class ICustomFaceRes : public IUnknownEx {
public:
    // 3: a relative path is taken in the platform folder.
    virtual bool LoadFaceFile(const char* file) = 0;
    // 4: the picture file of a custom face into `path` (NUL-terminated, cut to fit); false
    // when the component does not have that face.
    virtual bool GetCustomFacePath(std::uint32_t faceKey, char* path, std::uint32_t size) = 0;

protected:
    ~ICustomFaceRes() = default;
};
