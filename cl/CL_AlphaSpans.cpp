/*
 * Records, for each row of a picture, the stretches of pixels that are not fully opaque, so that a
 * part of the picture can be drawn by copying its opaque pixels and blending only the rest. The
 * constructor fills `spans_` row by row, sorted and non-overlapping, and stores in `row_starts_`
 * the offset where each row's spans begin. A picture without an alpha channel gets no spans at
 * all, so every query treats it as opaque. `draw` walks a row's spans, copying between them,
 * blending spans with partial alpha and skipping fully transparent ones. `opaque_core` finds a
 * fully opaque rectangle inside an area and remembers it per area.
 */
#include "cl/CL_AlphaSpans.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>

namespace {

// Opaque pixels between two blended spans closer than this are blended with them: a copy
// of a few pixels costs more than blending them, and the table stays small.
constexpr int kShortestCopy = 8;

// Opaque cores remembered per picture: every cell of a card sheet and its clipped parts.
constexpr size_t kMostCores = 1024;

// Only alpha 255 counts as opaque; a pixel with alpha 254 already starts a span.
bool IsOpaquePixel(QRgb pixel)
{
    return qAlpha(pixel) == 255;
}

// x * a / 255 per channel, rounded as the raster engine rounds it.
uint32_t ByteMul(uint32_t x, uint32_t a)
{
    // Spreads the four bytes into the low halves of four 16-bit lanes (bytes 0 and 2 stay put,
    // bytes 1 and 3 move up 24 bits), so one 64-bit multiply scales all channels and each product,
    // at most 255 * 255, fits its lane.
    uint64_t t = ((uint64_t(x) | (uint64_t(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    // Divides each lane by 255 as (t + t / 256 + 128) / 256, the rounding division used for 8-bit
    // blending.
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    // Lanes 0 and 1 give bytes 0 and 2; shifting down 24 bits brings lanes 2 and 3 back to bytes 1
    // and 3.
    return uint32_t(t) | uint32_t(t >> 24);
}

// Premultiplied source-over.
QRgb BlendOver(QRgb source, QRgb target)
{
    // With premultiplied pixels the source already carries its alpha, so only the target is
    // scaled, by 255 minus the source alpha.
    return source + ByteMul(target, 255 - qAlpha(source));
}

// BlendOver of `count` pixels, four at a time in 16-bit lanes (the same arithmetic: no lane
// exceeds 255 * 255 + 255 + 128), the rest one by one.
void BlendSpan(const QRgb* source, QRgb* target, int count)
{
    // Each 32-bit pixel is handled as two 16-bit lanes, red and blue in `rb`, alpha and green in
    // `ag`.
    const __m128i low_bytes = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        __m128i alpha = _mm_srli_epi32(s, 24);
        // Copies the source alpha into both 16-bit halves, so `inverse` holds 255 minus alpha in
        // every lane.
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i inverse = _mm_sub_epi16(low_bytes, alpha);
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(t, low_bytes), inverse);
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(t, 8), inverse);
        rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
        // The rounded quotient of `ag` sits in each lane's high byte, which is already the place
        // of alpha and green, so masking replaces a shift back.
        ag = _mm_andnot_si128(low_bytes, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_add_epi32(s, _mm_or_si128(rb, ag)));
    }
    for (; i < count; ++i) target[i] = BlendOver(source[i], target[i]);
}

} // namespace

CL_AlphaSpans::CL_AlphaSpans(const QImage& picture)
{
    // One entry per row plus the leading zero: the spans of row y run from `row_starts_[y]` to
    // `row_starts_[y + 1]`.
    row_starts_.reserve(size_t(picture.height()) + 1);
    row_starts_.push_back(0);
    // A format without alpha adds no spans, so `spans_` stays empty and every row's offset is 0.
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
        // Spans of the same row closer than `kShortestCopy` are merged: [2,5) followed by a span
        // starting at 10 (10 - 5 = 5 < 8) becomes one span from 2, no longer marked transparent
        // because it covers opaque pixels at 5 to 9 that must now be blended.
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
    // Spans are sorted, so the first span ending after `left` is the only one that can reach into
    // [left, right); the part is opaque when there is none or it starts at or after `right`.
    const Span* span = std::partition_point(row_begin(row), end, [left](const Span& s) { return s.right <= left; });
    return span == end || span->left >= right;
}

bool CL_AlphaSpans::is_opaque(const CL_Rect& area) const
{
    // No spans means every pixel is opaque.
    if (spans_.empty()) return true;
    for (int y = area.top; y < area.bottom; ++y) {
        if (!is_row_opaque(y, area.left, area.right)) return false;
    }
    return true;
}

std::pair<int, int> CL_AlphaSpans::widest_opaque_run(int row, int left, int right) const
{
    // Gaps between spans are the opaque runs; a merged span counts as not opaque even where it
    // holds opaque pixels. With spans [10,20) and [50,60) in [0,100) the runs are [0,10), [20,50)
    // and [60,100), and [60,100) wins with 40; on equal widths the first one is kept.
    std::pair<int, int> widest{left, left};
    int run_left = left;
    const auto close_run = [&](int run_right) {
        if (run_right - run_left > widest.second - widest.first) widest = {run_left, run_right};
    };
    for (const Span* span = row_begin(row); span != row_end(row) && span->left < right; ++span) {
        if (span->right <= left) continue;
        close_run(std::max(span->left, left));
        run_left = std::min(span->right, right);
    }
    // Closes the last run, from the end of the last span to `right`.
    close_run(right);
    return widest;
}

CL_Rect CL_AlphaSpans::opaque_core(const CL_Rect& area) const
{
    // An empty area, or a picture with no spans, is its own core and is not cached.
    if (spans_.empty() || area.is_empty()) return area;
    const std::array<int, 4> key{area.left, area.top, area.right, area.bottom};
    const auto found = cores_.find(key);
    if (found != cores_.end()) return found->second;
    // When the table is full it is emptied at once rather than trimmed, keeping it at most
    // `kMostCores` entries.
    if (cores_.size() >= kMostCores) cores_.clear();
    return cores_.emplace(key, find_opaque_core(area)).first->second;
}

CL_Rect CL_AlphaSpans::find_opaque_core(const CL_Rect& area) const
{
    // Starts from the middle row (top 0, height 105 gives 52), takes its widest opaque run, then
    // grows up and down while whole rows stay opaque across that run.
    const int middle = area.top + area.get_height() / 2;
    const auto [left, right] = widest_opaque_run(middle, area.left, area.right);
    // No opaque pixel in the middle row gives an empty core.
    if (left == right) return {};
    int top = middle;
    while (top > area.top && is_row_part_opaque(top - 1, left, right)) --top;
    int bottom = middle + 1;
    while (bottom < area.bottom && is_row_part_opaque(bottom, left, right)) ++bottom;
    return {left, top, right, bottom};
}

void CL_AlphaSpans::draw(const QImage& picture, const CL_Rect& area, QImage& target, const CL_Point& to) const
{
    const uchar* source = picture.constBits();
    const qsizetype source_stride = picture.bytesPerLine();
    uchar* out = target.bits();
    const qsizetype out_stride = target.bytesPerLine();
    for (int y = area.top; y < area.bottom; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source + y * source_stride);
        // `to` is where the area's top left lands in `target`; each output row starts `to.x`
        // pixels in.
        auto* row = reinterpret_cast<QRgb*>(out + (to.y + y - area.top) * out_stride) + to.x;
        // Rows of a part of a wide picture (a card of a sheet) are too far apart for the
        // hardware to see the next one coming.
        __builtin_prefetch(line + source_stride / qsizetype(sizeof(QRgb)) + area.left);
        __builtin_prefetch(line + source_stride / qsizetype(sizeof(QRgb)) + area.right - 1);
        // A row with no spans is copied whole.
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
        // The first span may begin left of `left`; clamping to `x` makes its copy empty instead of
        // negative.
        const int copy_end = span == end ? right : std::clamp(span->left, x, right);
        std::memcpy(target + (x - left), source + x, size_t(copy_end - x) * sizeof(QRgb));
        x = copy_end;
        if (x == right) break;
        const int blend_end = std::min(span->right, right);
        // Fully transparent spans are skipped, leaving the target's pixels there as they were.
        if (!span->transparent) {
            BlendSpan(source + x, target + (x - left), blend_end - x);
        }
        x = blend_end;
        ++span;
    }
}
