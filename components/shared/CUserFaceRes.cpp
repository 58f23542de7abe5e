/*
 * Maps a face id to a picture file in the configured face folder and copies that path into the
 * caller's buffer.
 */
#include "components/shared/CUserFaceRes.h"

#include "components/support/ComponentFiles.h"

#include <string>

bool CUserFaceRes::SetFaceFolder(const char* folder)
{
    if (!folder)
        return false;
    m_faceFolder = ComponentFiles::Resolve(folder);
    return true;
}

bool CUserFaceRes::GetFacePicture(std::uint32_t faceId, char* path, std::uint32_t size)
{
    if (m_faceFolder.empty())
        return false;
    std::string stem = std::to_string(faceId);
    // Extensions are tried in this order, so 7.png wins over 7.bmp when both exist.
    std::filesystem::path picture =
        ComponentFiles::FindFile(m_faceFolder, {stem + ".png", stem + ".bmp", stem + ".jpg"});
    return !picture.empty() && ComponentFiles::CopyToBuffer(picture.string(), path, size);
}
