#pragma once

#include <cstdint>

// Button style bits with the native framework's values: the glyph's side, the text's
// placement and wrapping, and the push-like look of a check box or radio button.
inline constexpr std::uint32_t BS_LEFTTEXT = 0x00000020;
inline constexpr std::uint32_t BS_LEFT = 0x00000100;
inline constexpr std::uint32_t BS_RIGHT = 0x00000200;
inline constexpr std::uint32_t BS_CENTER = 0x00000300;
inline constexpr std::uint32_t BS_TOP = 0x00000400;
inline constexpr std::uint32_t BS_BOTTOM = 0x00000800;
inline constexpr std::uint32_t BS_VCENTER = 0x00000C00;
inline constexpr std::uint32_t BS_PUSHLIKE = 0x00001000;
inline constexpr std::uint32_t BS_MULTILINE = 0x00002000;
inline constexpr std::uint32_t BS_HORIZONTALMASK = BS_CENTER;
inline constexpr std::uint32_t BS_VERTICALMASK = BS_VCENTER;
