#pragma once

#include <QColor>
#include <cstdint>

// Colours of the skin and of the configuration files are platform colour values,
// 0x00BBGGRR: red in the lowest byte. Every conversion to a Qt colour goes through here.
inline QColor ColorFromColorRef(std::uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline constexpr std::uint32_t ColorRefFromRgb(int red, int green, int blue)
{
    return std::uint32_t(red & 0xFF) | (std::uint32_t(green & 0xFF) << 8) | (std::uint32_t(blue & 0xFF) << 16);
}

// The key colour of every skin picture: exact magenta is outside the shape or transparent.
inline constexpr std::uint32_t SkinKeyColorRef = 0xFF00FF;
