#pragma once

#include "skin/CSkinPictureAttribute.h"

#include <array>

// The soft keyboard's pictures: loaded with the skin, drawn by no control.
class CSkinKeyboardAttribute : public CSkinPictureAttribute {
public:
    static constexpr std::array<SkinPictureFile, 5> PictureFiles{{
        {"bg.bmp", 1}, {"char_key.bmp", 4}, {"func_key.bmp", 4}, {"back_key.bmp", 4}, {"close_key.bmp", 4},
    }};

    explicit CSkinKeyboardAttribute(CSkinAttributeRegistry& registry)
        : CSkinPictureAttribute(registry, "keyboard\\", PictureFiles)
    {
    }
};
