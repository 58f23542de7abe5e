/*
 * Integer and float width and height pairs, zero by default and compared member by member; an
 * integer size converts implicitly to a float one.
 */
#pragma once

struct CL_Size {
    int width = 0;
    int height = 0;

    constexpr CL_Size() = default;
    constexpr CL_Size(int w, int h) : width(w), height(h) {}
    constexpr bool operator==(const CL_Size&) const = default;
};

struct CL_Sizef {
    float width = 0.0f;
    float height = 0.0f;

    constexpr CL_Sizef() = default;
    constexpr CL_Sizef(float w, float h) : width(w), height(h) {}
    constexpr CL_Sizef(const CL_Size& s) : width(float(s.width)), height(float(s.height)) {}
    constexpr bool operator==(const CL_Sizef&) const = default;
};
