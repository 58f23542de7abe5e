/*
 * Loads the list's header back and column separator pictures from the skin's list folder. The
 * accessors' indices follow the pictures' order in PictureFiles.
 */
#pragma once

#include "skin/CSkinPictureAttribute.h"

#include <array>
#include <cstdint>

// The list header's back picture and column separator.
class CSkinListAttribute : public CSkinPictureAttribute {
public:
    static constexpr std::array<SkinPictureFile, 2> PictureFiles{{{"header.bmp", 1}, {"span.bmp", 1}}};

    explicit CSkinListAttribute(CSkinAttributeRegistry& registry) : CSkinPictureAttribute(registry, "list\\", PictureFiles) {}

    CSkinPicture* HeaderBack() { return Picture(0); }
    CSkinPicture* Span() { return Picture(1); }
    // A fixed colour, not read from the skin.
    std::uint32_t HeaderTextColor() const { return 0x571200; }
};
