#pragma once

// Button ids of the pointer device.
inline constexpr int CL_MOUSE_LEFT = 0;
inline constexpr int CL_MOUSE_RIGHT = 1;
inline constexpr int CL_MOUSE_MIDDLE = 2;
inline constexpr int CL_MOUSE_WHEEL_UP = 3;
inline constexpr int CL_MOUSE_WHEEL_DOWN = 4;

// Key ids are the virtual-key codes of the original platform, which the widgets compare
// against: letters and digits are their upper-case ASCII codes.
inline constexpr int CL_KEY_BACKSPACE = 8;
inline constexpr int CL_KEY_TAB = 9;
inline constexpr int CL_KEY_ENTER = 13;
inline constexpr int CL_KEY_SHIFT = 16;
inline constexpr int CL_KEY_CONTROL = 17;
inline constexpr int CL_KEY_MENU = 18;
inline constexpr int CL_KEY_ESCAPE = 27;
inline constexpr int CL_KEY_SPACE = 32;
inline constexpr int CL_KEY_PRIOR = 33;
inline constexpr int CL_KEY_NEXT = 34;
inline constexpr int CL_KEY_END = 35;
inline constexpr int CL_KEY_HOME = 36;
inline constexpr int CL_KEY_LEFT = 37;
inline constexpr int CL_KEY_UP = 38;
inline constexpr int CL_KEY_RIGHT = 39;
inline constexpr int CL_KEY_DOWN = 40;
inline constexpr int CL_KEY_INSERT = 45;
inline constexpr int CL_KEY_DELETE = 46;
inline constexpr int CL_KEY_0 = 48;
inline constexpr int CL_KEY_A = 65;
inline constexpr int CL_KEY_NUMPAD0 = 96;
inline constexpr int CL_KEY_F1 = 112;
