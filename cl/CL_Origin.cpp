/*
 * Maps the nine CL_Origin values to points and parses their names. The enum order is a 3×3 grid
 * read row by row, so value % 3 is the column and value / 3 the row.
 */
#include "cl/CL_Origin.h"

#include <array>
#include <utility>

CL_Pointf CL_OriginPoint(CL_Origin origin, const CL_Sizef& size)
{
    const int column = int(origin) % 3;
    const int row = int(origin) / 3;
    // origin_bottom_center (7) is column 1, row 2, giving (width / 2, height).
    return {size.width * column / 2.0f, size.height * row / 2.0f};
}

CL_Origin CL_OriginFromName(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, CL_Origin>, 9> names{{
        {"top_left", origin_top_left},       {"top_center", origin_top_center},
        {"top_right", origin_top_right},     {"center_left", origin_center_left},
        {"center", origin_center},           {"center_right", origin_center_right},
        {"bottom_left", origin_bottom_left}, {"bottom_center", origin_bottom_center},
        {"bottom_right", origin_bottom_right},
    }};
    for (const auto& [text, origin] : names) {
        if (text == name) return origin;
    }
    // An unknown name falls back to top-left.
    return origin_top_left;
}
