#pragma once

#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"

#include <cstdint>

inline constexpr GUID CLSID_UserFaceRes = GuidFromText("B20C0706-7D62-4F28-81CA-D60030454BAD");
inline constexpr GUID IID_IUserFaceRes = GuidFromText("D9C22BD3-986B-4513-835D-52B413207634");

// The platform's user faces: a picture per face id from the face folder.
class IUserFaceRes : public IUnknownEx {
public:
    virtual bool SetFaceFolder(const char* folder) = 0;                                     // 3
    // 4: the picture file of a face id into `path` (NUL-terminated, cut to fit); false
    // when there is none.
    virtual bool GetFacePicture(std::uint32_t faceId, char* path, std::uint32_t size) = 0;

protected:
    ~IUserFaceRes() = default;
};
