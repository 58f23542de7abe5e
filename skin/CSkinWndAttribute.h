/*
 * Names the file of each frame slot and how many cells it holds, then passes that table and the
 * "dialog\\" folder to the picture attribute base; Get looks a picture up by slot.
 */
#pragma once

#include "skin/CSkinPictureAttribute.h"

#include <array>
#include <cstdint>

// The skinned window frame: eight border pieces, the background and the title buttons
// (strips of normal, hover, pressed and disabled).
class CSkinWndAttribute : public CSkinPictureAttribute {
public:
    enum Slot { TopLeft, TopMiddle, TopRight, Left, Right, BottomLeft, BottomMiddle, BottomRight, Background,
                MinimizeButton, MaximizeButton, RestoreButton, CloseButton };
    // Entries follow Slot's order, and Get passes the slot to Picture unchanged.
    static constexpr std::array<SkinPictureFile, 13> PictureFiles{{
        {"bordertl.bmp", 1}, {"bordertm.bmp", 1}, {"bordertr.bmp", 1}, {"borderl.bmp", 1}, {"borderr.bmp", 1},
        {"borderbl.bmp", 1}, {"borderbm.bmp", 1}, {"borderbr.bmp", 1}, {"bg.bmp", 1},
        {"tbmin.bmp", 4}, {"tbmax.bmp", 4}, {"tmnormal.bmp", 4}, {"tbclose.bmp", 4},
    }};

    explicit CSkinWndAttribute(CSkinAttributeRegistry& registry) : CSkinPictureAttribute(registry, "dialog\\", PictureFiles) {}

    CSkinPicture* Get(Slot slot) { return Picture(slot); }
    // Both colours are fixed here rather than read from the skin.
    std::uint32_t TitleTextColor() const { return 0xFAFAFA; }
    std::uint32_t ControlTextColor() const { return 0x000000; }
};
