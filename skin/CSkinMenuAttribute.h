#pragma once

#include "skin/CSkinPictureAttribute.h"

#include <array>

// The skinned menu's selection background (left end, middle, right end) and check mark
// (normal, greyed), and a third slot that no file fills.
class CSkinMenuAttribute : public CSkinPictureAttribute {
public:
    static constexpr std::array<SkinPictureFile, 2> PictureFiles{{{"sel_bg.bmp", 3}, {"check.bmp", 2}}};

    explicit CSkinMenuAttribute(CSkinAttributeRegistry& registry) : CSkinPictureAttribute(registry, "menu\\", PictureFiles) {}

    CSkinPicture* Selection() { return Picture(0); }
    CSkinPicture* Check() { return Picture(1); }
    CSkinPicture* Third() { return &third_; }

private:
    CSkinPicture third_;
};
