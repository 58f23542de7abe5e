#pragma once

#include "skin/CSkinPictureAttribute.h"
#include "skin/SkinColor.h"

#include <array>
#include <cstdint>

// Pictures of the skinned buttons: the push-button face (five states, magenta
// transparent) and the check-box and radio glyph strips.
class CSkinButtonAttribute : public CSkinPictureAttribute {
public:
    static constexpr std::array<SkinPictureFile, 3> PictureFiles{{{"btn.bmp", 5}, {"check.bmp", 4}, {"radio.bmp", 4}}};

    explicit CSkinButtonAttribute(CSkinAttributeRegistry& registry)
        : CSkinPictureAttribute(registry, "button\\", PictureFiles)
    {
    }

    bool Load(const std::string& folder) override
    {
        CSkinPictureAttribute::Load(folder);
        Face()->SetTransparentColor(SkinKeyColorRef);
        return true;
    }

    CSkinPicture* Face() { return Picture(0); }
    CSkinPicture* Check() { return Picture(1); }
    CSkinPicture* Radio() { return Picture(2); }
    std::uint32_t TextColor() const { return 0x0A0A0A; }
};
