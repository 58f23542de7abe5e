#pragma once

#include "skin/CSkinAttribute.h"
#include "skin/CSkinPicture.h"

#include <span>
#include <string>
#include <vector>

// A picture file of the skin and the number of equal cells side by side in it.
struct SkinPictureFile {
    const char* name;
    int cells;
};

// An attribute whose pictures are files of one sub-folder of the skin folder, loaded in a
// fixed order into slots that never move.
class CSkinPictureAttribute : public CSkinAttribute {
public:
    CSkinPictureAttribute(CSkinAttributeRegistry& registry, const char* subFolder,
                          std::span<const SkinPictureFile> files);

    // Every file is tried; a missing or unreadable one leaves its slot empty. Always true.
    bool Load(const std::string& folder) override;

    const char* SubFolder() const { return subFolder_; }
    std::span<const SkinPictureFile> Files() const { return files_; }
    CSkinPicture* Picture(std::size_t index) { return &pictures_[index]; }

private:
    const char* subFolder_;
    std::span<const SkinPictureFile> files_;
    std::vector<CSkinPicture> pictures_;
};
