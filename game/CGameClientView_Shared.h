#pragma once

#include "cl/CL_Point.h"
#include "cl/CL_Rect.h"
#include "cl/CL_Size.h"

#include <cstddef>

// What the table view's source files share: a card cell, the settlement's raise and small helpers.
namespace table_view {

constexpr CL_Size CardCell(80, 105);
constexpr int SettlementRaise = 100;
// A replay's side hands wrap at five cards a line (a replay keeps the normal cards), beside
// their seats.
constexpr int ReplaySideHandWidth = 160;

constexpr std::size_t Index(auto value)
{
    return static_cast<std::size_t>(value);
}

inline CL_Point Truncated(const CL_Pointf& point)
{
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

inline CL_Rect BoxAt(const CL_Point& corner, const CL_Size& size)
{
    return CL_Rect(corner, size);
}

} // namespace table_view
