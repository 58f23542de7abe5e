#pragma once

#include "components/support/ComponentObject.h"
#include "interfaces/IUserFaceRes.h"

#include <filesystem>

// User faces: the picture "<face id>.png" (or .bmp, .jpg) of the face folder.
class CUserFaceRes final : public ComponentObject<IUserFaceRes, IID_IUserFaceRes> {
public:
    bool SetFaceFolder(const char* folder) override;
    bool GetFacePicture(std::uint32_t faceId, char* path, std::uint32_t size) override;

private:
    std::filesystem::path m_faceFolder;
};
