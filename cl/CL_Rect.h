/*
 * Integer and float rectangles held as their four edges, with right and bottom exclusive, so the
 * width is right - left and a point on the right or bottom edge lies outside. CL_Rect carries the
 * set operations: containment, overlap, intersection and bounding box. CL_Rectf offers only size,
 * containment and translation, and converts implicitly from CL_Rect.
 */
#pragma once

#include <algorithm>

#include "cl/CL_Point.h"
#include "cl/CL_Size.h"

// Right and bottom are exclusive: a rectangle from (0, 0) to (10, 10) holds 10 x 10 pixels.
struct CL_Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CL_Rect() = default;
    constexpr CL_Rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CL_Rect(const CL_Point& p, const CL_Size& s)
        : left(p.x), top(p.y), right(p.x + s.width), bottom(p.y + s.height) {}
    // Explicit, so a size never silently becomes a rectangle; the rectangle starts at the origin.
    constexpr explicit CL_Rect(const CL_Size& s) : right(s.width), bottom(s.height) {}

    constexpr int get_width() const { return right - left; }
    constexpr int get_height() const { return bottom - top; }
    constexpr CL_Size get_size() const { return {get_width(), get_height()}; }
    constexpr CL_Point get_top_left() const { return {left, top}; }
    // Integer division rounds toward zero: (0, 0, 5, 5) has its centre at (2, 2).
    constexpr CL_Point get_center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Also true for inverted edges, so a rectangle whose right lies left of its left edge counts
    // as empty.
    constexpr bool is_empty() const { return right <= left || bottom <= top; }

    constexpr bool contains(const CL_Point& p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool is_overlapped(const CL_Rect& r) const {
        // Strict comparisons, so rectangles that only share an edge, like (0, 0, 10, 10) and (10,
        // 0, 20, 10), do not overlap.
        return r.left < right && r.right > left && r.top < bottom && r.bottom > top;
    }
    constexpr CL_Rect& translate(const CL_Point& p) {
        left += p.x; right += p.x; top += p.y; bottom += p.y;
        return *this;
    }
    constexpr CL_Rect translated(const CL_Point& p) const { CL_Rect r = *this; return r.translate(p); }
    constexpr CL_Rect& set_size(const CL_Size& s) {
        right = left + s.width; bottom = top + s.height;
        return *this;
    }
    // The common part; an empty rectangle when they do not meet.
    constexpr CL_Rect intersection(const CL_Rect& r) const {
        CL_Rect out(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom));
        // Turns any disjoint result into the default rectangle; (0, 0, 5, 5) with (10, 10, 20, 20)
        // would otherwise give the inverted (10, 10, 5, 5).
        if (out.is_empty()) return {};
        return out;
    }
    constexpr CL_Rect bounding(const CL_Rect& r) const {
        // An empty side is ignored rather than stretching the result toward its corner.
        if (is_empty()) return r;
        if (r.is_empty()) return *this;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
    }
    constexpr bool operator==(const CL_Rect&) const = default;
};

struct CL_Rectf {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr CL_Rectf() = default;
    constexpr CL_Rectf(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CL_Rectf(const CL_Pointf& p, const CL_Sizef& s)
        : left(p.x), top(p.y), right(p.x + s.width), bottom(p.y + s.height) {}
    constexpr CL_Rectf(const CL_Rect& r)
        : left(float(r.left)), top(float(r.top)), right(float(r.right)), bottom(float(r.bottom)) {}

    constexpr float get_width() const { return right - left; }
    constexpr float get_height() const { return bottom - top; }
    constexpr CL_Sizef get_size() const { return {get_width(), get_height()}; }
    constexpr CL_Pointf get_top_left() const { return {left, top}; }
    constexpr bool contains(const CL_Pointf& p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr CL_Rectf& translate(const CL_Pointf& p) {
        left += p.x; right += p.x; top += p.y; bottom += p.y;
        return *this;
    }
    constexpr bool operator==(const CL_Rectf&) const = default;
};
