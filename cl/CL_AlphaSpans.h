#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "cl/CL_Rect.h"

// Where a picture is not fully opaque, found once when the picture is loaded: per row, the
// spans of pixels that need blending. Drawing copies everything between them as it stands
// and skips spans that are wholly transparent, so a card whose only transparent pixels are
// its rounded corners blends a few pixels per row and copies the rest. The blend is the one
// the raster engine uses for premultiplied source-over, so both paths give the same pixels.
class CL_AlphaSpans {
public:
    CL_AlphaSpans() = default;
    // `picture` is in RGB32 or ARGB32 premultiplied.
    explicit CL_AlphaSpans(const QImage& picture);

    // Every pixel of `area` (picture coordinates) is opaque.
    bool is_opaque(const CL_Rect& area) const;
    // A rectangle of `area` whose pixels are all opaque, empty when none: the widest opaque
    // run of the middle row, grown up and down while the rows stay opaque there. A card with a
    // soft shadow along one edge gets all but the shadow and its rounded corners.
    // Remembered per area: a sheet's cells are asked for again and again.
    CL_Rect opaque_core(const CL_Rect& area) const;

    // Draws `area` of `picture` (the picture these spans were found in) over `target`, an
    // ARGB32 premultiplied image, with its top left corner at `to`. Both rectangles must lie
    // inside their images.
    void draw(const QImage& picture, const CL_Rect& area, QImage& target, const CL_Point& to) const;

private:
    struct Span {
        int left;
        int right;
        bool transparent; // alpha 0 throughout: nothing to draw
    };

    const Span* row_begin(int row) const { return spans_.data() + row_starts_[size_t(row)]; }
    const Span* row_end(int row) const { return spans_.data() + row_starts_[size_t(row) + 1]; }
    bool is_row_opaque(int row, int left, int right) const
    {
        return row_begin(row) == row_end(row) || is_row_part_opaque(row, left, right);
    }
    bool is_row_part_opaque(int row, int left, int right) const;
    // The widest run of opaque pixels of `row` between `left` and `right`, as (left, right).
    std::pair<int, int> widest_opaque_run(int row, int left, int right) const;
    CL_Rect find_opaque_core(const CL_Rect& area) const;
    void draw_row(int row, int left, int right, const QRgb* source, QRgb* target) const;
    void add_row(const QRgb* line, int width);

    std::vector<Span> spans_;
    // Row r's spans are spans_[row_starts_[r]] up to spans_[row_starts_[r + 1]].
    std::vector<uint32_t> row_starts_;
    // Pictures are drawn on the user-interface thread only.
    mutable std::map<std::array<int, 4>, CL_Rect> cores_;
};
