/*
 * Two colour forms. CL_Color packs 8-bit channels into one 0xAARRGGBB word, clamping each channel
 * to 0–255 when it is built. CL_Colorf holds the channels as floats and converts to and from a
 * CL_Color, rounding to the nearest byte.
 */
#pragma once

#include <algorithm>
#include <cstdint>

// A colour packed as 0xAARRGGBB in `color`, which scripts read and write directly.
struct CL_Color {
    // The default is opaque black: 0xFF in the alpha byte and zero in every colour channel.
    uint32_t color = 0xFF000000u;

    constexpr CL_Color() = default;
    // Each channel is clamped before it is shifted, so CL_Color(300, -5, 0) stores 0xFFFF0000
    // instead of spilling bits into a neighbouring channel.
    constexpr CL_Color(int r, int g, int b, int a = 255)
        : color((uint32_t(clamp(a)) << 24) | (uint32_t(clamp(r)) << 16) | (uint32_t(clamp(g)) << 8) | uint32_t(clamp(b))) {}

    constexpr int get_red() const { return int((color >> 16) & 0xFF); }
    constexpr int get_green() const { return int((color >> 8) & 0xFF); }
    constexpr int get_blue() const { return int(color & 0xFF); }
    // Alpha is the top byte, so a shift alone isolates it without a mask.
    constexpr int get_alpha() const { return int(color >> 24); }
    constexpr bool operator==(const CL_Color&) const = default;

    static constexpr CL_Color white() { return {255, 255, 255}; }
    static constexpr CL_Color black() { return {0, 0, 0}; }
    static constexpr CL_Color gray() { return {128, 128, 128}; }
    static constexpr CL_Color red() { return {255, 0, 0}; }
    static constexpr CL_Color green() { return {0, 255, 0}; }
    static constexpr CL_Color yellow() { return {255, 255, 0}; }

private:
    static constexpr int clamp(int v) { return std::clamp(v, 0, 255); }
};

// The same colour as four floats from 0 to 1.
struct CL_Colorf {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr CL_Colorf() = default;
    constexpr CL_Colorf(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    constexpr CL_Colorf(const CL_Color& c)
        : r(c.get_red() / 255.0f), g(c.get_green() / 255.0f), b(c.get_blue() / 255.0f), a(c.get_alpha() / 255.0f) {}

    constexpr CL_Color to_color() const { return {to_byte(r), to_byte(g), to_byte(b), to_byte(a)}; }
    constexpr bool operator==(const CL_Colorf&) const = default;

private:
    // Clamping first and adding 0.5 before truncation rounds to nearest: 0.5 gives 128 and 1.2
    // gives 255.
    static constexpr int to_byte(float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
};
