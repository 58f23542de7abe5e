#include "components/avatar/CGameAvatarRes.h"

#include "components/support/ComponentFiles.h"
#include "interfaces/FaceLooks.h"

#include <string>

bool CGameAvatarRes::SetAvatarFolder(const char* folder)
{
    if (!folder)
        return false;
    m_avatarFolder = ComponentFiles::Resolve(folder);
    std::error_code error;
    return std::filesystem::is_directory(m_avatarFolder, error);
}

bool CGameAvatarRes::GetAvatarPath(std::uint32_t userId, std::uint32_t faceValue, char* path, std::uint32_t size)
{
    if (m_avatarFolder.empty())
        return false;
    // Names are made of numbers only, and a face value without a look of its own gets the
    // default picture rather than whatever file happens to carry its number.
    std::string ownPicture = "User/" + std::to_string(userId) + ".png";
    std::string facePicture = faceValue < FACE_LOOK_COUNT ? std::to_string(faceValue) + ".png" : "Default.png";
    // A hidden user (id 0) must not be told apart by his own picture.
    std::filesystem::path picture = userId != 0
        ? ComponentFiles::FindFile(m_avatarFolder, {ownPicture, facePicture, "Default.png"})
        : ComponentFiles::FindFile(m_avatarFolder, {facePicture, "Default.png"});
    return !picture.empty() && ComponentFiles::CopyToBuffer(picture.string(), path, size);
}
