/*
 * Plain value types for integer and floating-point 2-D points, with component-wise addition and
 * subtraction. A whole-pixel point converts implicitly to a fractional one, so a CL_Point can be
 * passed wherever a CL_Pointf is wanted, but never the other way.
 */
#pragma once

// Whole-pixel and fractional points; the widgets keep both kinds.
struct CL_Point {
    int x = 0;
    int y = 0;

    constexpr CL_Point() = default;
    constexpr CL_Point(int px, int py) : x(px), y(py) {}

    constexpr CL_Point operator+(const CL_Point& o) const { return {x + o.x, y + o.y}; }
    constexpr CL_Point operator-(const CL_Point& o) const { return {x - o.x, y - o.y}; }
    constexpr CL_Point& operator+=(const CL_Point& o) { x += o.x; y += o.y; return *this; }
    constexpr CL_Point& operator-=(const CL_Point& o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const CL_Point&) const = default;
};

struct CL_Pointf {
    float x = 0.0f;
    float y = 0.0f;

    constexpr CL_Pointf() = default;
    constexpr CL_Pointf(float px, float py) : x(px), y(py) {}
    // Not explicit, so integer points mix into float arithmetic: CL_Pointf(3.5f, 4) + CL_Point(1,
    // 1) gives (4.5, 5).
    constexpr CL_Pointf(const CL_Point& p) : x(float(p.x)), y(float(p.y)) {}

    constexpr CL_Pointf operator+(const CL_Pointf& o) const { return {x + o.x, y + o.y}; }
    constexpr CL_Pointf operator-(const CL_Pointf& o) const { return {x - o.x, y - o.y}; }
    constexpr CL_Pointf& operator+=(const CL_Pointf& o) { x += o.x; y += o.y; return *this; }
    constexpr bool operator==(const CL_Pointf&) const = default;
};
