/*
 * Loads each listed file from the sub-folder into the slot of the same index; the vector is sized
 * once in the constructor, so slot addresses stay fixed.
 */
#include "skin/CSkinPictureAttribute.h"

CSkinPictureAttribute::CSkinPictureAttribute(CSkinAttributeRegistry& registry, const char* subFolder,
                                             std::span<const SkinPictureFile> files)
    : CSkinAttribute(registry), subFolder_(subFolder), files_(files), pictures_(files.size())
{
}

bool CSkinPictureAttribute::Load(const std::string& folder)
{
    for (std::size_t i = 0; i < files_.size(); ++i)
        pictures_[i].Load(folder + subFolder_ + files_[i].name);
    return true;
}
