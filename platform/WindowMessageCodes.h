#pragma once

#include <cstdint>

namespace platform {

// Window message codes as the program's classes know them from the native framework.
// Codes from WM_USER upwards belong to the program.
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_USER = 0x0400;

} // namespace platform
