#pragma once

namespace platform {

// The one rule by which every menu, drop-down list, tool tip and pop-up window keeps inside
// its area (the screen's work area, or the table for the table's own pop-ups): along one
// axis, where a span of `length` wanted at `start` goes so that it lies inside
// [areaStart, areaEnd). It is moved back from the far edge first, then from the near one,
// so a span longer than the area keeps its start, where its title and first entries are,
// in sight. Never resized.
constexpr int KeepInsideSpan(int start, int length, int areaStart, int areaEnd)
{
    if (start + length > areaEnd)
        start = areaEnd - length;
    if (start < areaStart)
        start = areaStart;
    return start;
}

} // namespace platform
