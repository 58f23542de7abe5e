#pragma once

#include "skin/CSkinPictureAttribute.h"

#include <array>

// The edit's keyboard button picture: loaded with the skin, drawn by no control.
class CSkinEditAttribute : public CSkinPictureAttribute {
public:
    static constexpr std::array<SkinPictureFile, 1> PictureFiles{{{"keyboard_btn.bmp", 4}}};

    explicit CSkinEditAttribute(CSkinAttributeRegistry& registry) : CSkinPictureAttribute(registry, "edit\\", PictureFiles) {}
};
