#pragma once

#include "skin/CSkinPictureAttribute.h"

#include <array>

// The drop button of the skinned combo boxes: normal, hover, pressed, disabled.
class CSkinComboBoxAttribute : public CSkinPictureAttribute {
public:
    static constexpr std::array<SkinPictureFile, 1> PictureFiles{{{"button.bmp", 4}}};

    explicit CSkinComboBoxAttribute(CSkinAttributeRegistry& registry)
        : CSkinPictureAttribute(registry, "combobox\\", PictureFiles)
    {
    }

    CSkinPicture* DropButton() { return Picture(0); }
};
