#include "cl/CL_AlphaSpans.h"

#include <algorithm>
#include <cstring>

namespace {

// Opaque pixels between two blended spans closer than this are blended with them: a copy
// of a few pixels costs more than blending them, and the table stays small.
constexpr int kShortestCopy = 8;

bool IsOpaquePixel(QRgb pixel)
{
    return qAlpha(pixel) == 255;
}

// x * a / 255 per channel, rounded as the raster engine rounds it.
uint32_t ByteMul(uint32_t x, uint32_t a)
{
    uint64_t t = ((uint64_t(x) | (uint64_t(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return uint32_t(t) | uint32_t(t >> 24);
}

// Premultiplied source-over.
QRgb BlendOver(QRgb source, QRgb target)
{
    return source + ByteMul(target, 255 - qAlpha(source));
}

} // namespace

CL_AlphaSpans::CL_AlphaSpans(const QImage& picture)
{
    row_starts_.reserve(size_t(picture.height()) + 1);
    row_starts_.push_back(0);
    const bool opaque_format = !picture.hasAlphaChannel();
    for (int y = 0; y < picture.height(); ++y) {
        if (!opaque_format) add_row(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), picture.width());
        row_starts_.push_back(uint32_t(spans_.size()));
    }
}

void CL_AlphaSpans::add_row(const QRgb* line, int width)
{
    const size_t first = spans_.size();
    int x = 0;
    while (x < width) {
        if (IsOpaquePixel(line[x])) {
            ++x;
            continue;
        }
        const int left = x;
        bool transparent = true;
        for (; x < width && !IsOpaquePixel(line[x]); ++x) transparent = transparent && qAlpha(line[x]) == 0;
        if (spans_.size() > first && left - spans_.back().right < kShortestCopy) {
            spans_.back().right = x;
            spans_.back().transparent = false; // now holds opaque pixels as well
        } else {
            spans_.push_back({left, x, transparent});
        }
    }
}

bool CL_AlphaSpans::is_row_part_opaque(int row, int left, int right) const
{
    const Span* end = row_end(row);
    const Span* span = std::partition_point(row_begin(row), end, [left](const Span& s) { return s.right <= left; });
    return span == end || span->left >= right;
}

bool CL_AlphaSpans::is_opaque(const CL_Rect& area) const
{
    if (spans_.empty()) return true;
    for (int y = area.top; y < area.bottom; ++y) {
        if (!is_row_opaque(y, area.left, area.right)) return false;
    }
    return true;
}

CL_Rect CL_AlphaSpans::opaque_band(const CL_Rect& area) const
{
    if (spans_.empty()) return area;
    int best_top = area.top;
    int best_height = 0;
    int run_top = area.top;
    for (int y = area.top; y < area.bottom; ++y) {
        if (!is_row_opaque(y, area.left, area.right)) {
            run_top = y + 1;
        } else if (y + 1 - run_top > best_height) {
            best_top = run_top;
            best_height = y + 1 - run_top;
        }
    }
    if (best_height == 0) return {};
    return {area.left, best_top, area.right, best_top + best_height};
}

void CL_AlphaSpans::draw(const QImage& picture, const CL_Rect& area, QImage& target, const CL_Point& to) const
{
    const uchar* source = picture.constBits();
    const qsizetype source_stride = picture.bytesPerLine();
    uchar* out = target.bits();
    const qsizetype out_stride = target.bytesPerLine();
    for (int y = area.top; y < area.bottom; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source + y * source_stride);
        auto* row = reinterpret_cast<QRgb*>(out + (to.y + y - area.top) * out_stride) + to.x;
        // Rows of a part of a wide picture (a card of a sheet) are too far apart for the
        // hardware to see the next one coming.
        __builtin_prefetch(line + source_stride / qsizetype(sizeof(QRgb)) + area.left);
        __builtin_prefetch(line + source_stride / qsizetype(sizeof(QRgb)) + area.right - 1);
        if (spans_.empty() || row_begin(y) == row_end(y)) {
            std::memcpy(row, line + area.left, size_t(area.get_width()) * sizeof(QRgb));
        } else {
            draw_row(y, area.left, area.right, line, row);
        }
    }
}

void CL_AlphaSpans::draw_row(int row, int left, int right, const QRgb* source, QRgb* target) const
{
    const Span* end = row_end(row);
    const Span* span = std::partition_point(row_begin(row), end, [left](const Span& s) { return s.right <= left; });
    int x = left;
    while (x < right) {
        const int copy_end = span == end ? right : std::clamp(span->left, x, right);
        std::memcpy(target + (x - left), source + x, size_t(copy_end - x) * sizeof(QRgb));
        x = copy_end;
        if (x == right) break;
        const int blend_end = std::min(span->right, right);
        if (!span->transparent) {
            for (; x < blend_end; ++x) target[x - left] = BlendOver(source[x], target[x - left]);
        }
        x = blend_end;
        ++span;
    }
}
