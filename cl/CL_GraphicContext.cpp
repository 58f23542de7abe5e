/*
 * Implements a drawing context over a QImage whose clip and translation stacks are kept in target
 * coordinates and applied to a lazily begun QPainter only when `state_changed_` is set. Two
 * drawings are deferred: a black clear in `held_clear_` and one unscaled blit in `held_blit_`.
 * Painter access and direct pixel writes call `flush` or `cover` first, so deferred work reaches
 * the target before newer pixels. `cover` skips the parts of deferred work that an opaque
 * rectangle is about to overwrite. Direct writes bypass the painter and happen only while
 * `can_write_directly` holds.
 */
#include "cl/CL_GraphicContext.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "cl/CL_AlphaSpans.h"

namespace {

// True when every pixel of `inner` lies in `outer`, judged by the intersection leaving `inner`
// unchanged.
bool Covers(const CL_Rect& outer, const CL_Rect& inner)
{
    return outer.intersection(inner) == inner;
}

// CL_Rect keeps edges while QRect keeps an origin and a size, so the width and height are taken
// from the edges.
QRect ToQRect(const CL_Rect& rect)
{
    return {rect.left, rect.top, rect.get_width(), rect.get_height()};
}

// Calls `part` for up to four rectangles that make up `area` without `hole`.
template <typename Part>
void ForEachPartOutside(const CL_Rect& area, const CL_Rect& hole, Part part)
{
    const CL_Rect cut = area.intersection(hole);
    if (cut.is_empty()) {
        part(area);
        return;
    }
    // Top band at full width, then the strips left and right of the cut within its rows, then the
    // bottom band. For example, area (0,0,10,10) minus hole (3,3,6,6) gives (0,0,10,3), (0,3,3,6),
    // (6,3,10,6) and (0,6,10,10).
    const CL_Rect pieces[] = {
        {area.left, area.top, area.right, cut.top},
        {area.left, cut.top, cut.left, cut.bottom},
        {cut.right, cut.top, area.right, cut.bottom},
        {area.left, cut.bottom, area.right, area.bottom},
    };
    for (const CL_Rect& piece : pieces) {
        // A hole that touches an edge of the area leaves zero-sized pieces, which are skipped.
        if (!piece.is_empty()) part(piece);
    }
}

// Calls `part` for rectangles that together make up `area` without any of `holes`, band by
// band from the top; a band is as high as no hole starts or ends inside it.
template <typename Part>
void ForEachPartOutside(const CL_Rect& area, std::span<const CL_Rect> holes, Part part)
{
    std::vector<CL_Rect> cuts;
    for (const CL_Rect& hole : holes) {
        const CL_Rect cut = area.intersection(hole);
        // A hole that covers the whole area leaves nothing, so `part` is never called.
        if (cut == area) return;
        if (!cut.is_empty()) cuts.push_back(cut);
    }
    if (cuts.empty()) {
        part(area);
        return;
    }
    // Every cut's top and bottom are clipped to the area. Once sorted and deduplicated they split
    // it into bands in which each cut either spans the full height or misses the band.
    std::vector<int> edges{area.top, area.bottom};
    for (const CL_Rect& cut : cuts) {
        edges.push_back(cut.top);
        edges.push_back(cut.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> spans;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band];
        const int bottom = edges[band + 1];
        spans.clear();
        for (const CL_Rect& cut : cuts) {
            // Only cuts that span the whole band are holes in it. By the way the bands are built,
            // no cut covers only part of a band.
            if (cut.top <= top && cut.bottom >= bottom) spans.emplace_back(cut.left, cut.right);
        }
        // Spans are sorted by left edge. A gap before a span is emitted, and `max` keeps
        // overlapping spans from moving x back. For example, left 0, right 10 and spans
        // (2,5),(4,7) give parts 0–2 and 7–10.
        std::sort(spans.begin(), spans.end());
        int x = area.left;
        for (const auto& [left, right] : spans) {
            if (left > x) part(CL_Rect(x, top, left, bottom));
            x = std::max(x, right);
        }
        if (x < area.right) part(CL_Rect(x, top, area.right, bottom));
    }
}

} // namespace

// The target may be null, in which case the sizes read as 0 and painting never begins.
CL_GraphicContext::CL_GraphicContext(QImage* target) : target_(target) {}

CL_GraphicContext::~CL_GraphicContext()
{
    // Deferred drawings are written and the painter is ended before the context goes away.
    end_painting();
}

int CL_GraphicContext::get_width() const { return target_ ? target_->width() : 0; }
int CL_GraphicContext::get_height() const { return target_ ? target_->height() : 0; }
CL_Size CL_GraphicContext::get_size() const { return {get_width(), get_height()}; }

void CL_GraphicContext::push_cliprect(const CL_Rect& rect)
{
    // The clip is stored in target coordinates and cut to the one below, so the stack only
    // narrows. With translation (10,5), rect (0,0,20,20) is stored as (10,5,30,25).
    CL_Rect absolute = rect.translated(get_translate());
    if (!clips_.empty()) absolute = absolute.intersection(clips_.back());
    clips_.push_back(absolute);
    state_changed_ = true;
}

void CL_GraphicContext::pop_cliprect()
{
    if (clips_.empty()) return;
    clips_.pop_back();
    state_changed_ = true;
}

void CL_GraphicContext::set_cliprect(const CL_Rect& rect)
{
    if (clips_.empty()) {
        push_cliprect(rect);
        return;
    }
    // Unlike a push, the replacement is not intersected with the clip below it.
    clips_.back() = rect.translated(get_translate());
    state_changed_ = true;
}

void CL_GraphicContext::reset_cliprect()
{
    clips_.clear();
    state_changed_ = true;
}

CL_Rect CL_GraphicContext::get_cliprect() const
{
    const CL_Point t = get_translate();
    // Maps the stored target-coordinate clip back into the current translated coordinates.
    return absolute_clip().translated({-t.x, -t.y});
}

CL_Rect CL_GraphicContext::absolute_clip() const
{
    return clips_.empty() ? CL_Rect(get_size()) : clips_.back();
}

void CL_GraphicContext::push_translate(int x, int y)
{
    // Each entry holds the total offset, so popping restores the previous total at once.
    translations_.push_back(get_translate() + CL_Point(x, y));
    state_changed_ = true;
}

void CL_GraphicContext::pop_modelview()
{
    if (translations_.empty()) return;
    translations_.pop_back();
    state_changed_ = true;
}

CL_Point CL_GraphicContext::get_translate() const
{
    return translations_.empty() ? CL_Point() : translations_.back();
}

// The stacks only shrink; depths above the current ones leave them as they are.
void CL_GraphicContext::restore_depths(size_t clips, size_t translations)
{
    if (clips_.size() > clips) {
        clips_.resize(clips);
        state_changed_ = true;
    }
    if (translations_.size() > translations) {
        translations_.resize(translations);
        state_changed_ = true;
    }
}

QPainter& CL_GraphicContext::painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        state_changed_ = true;
    }
    // Deferred drawings are written before the caller paints, so they end up underneath.
    flush();
    // Painting begins only on a real target. Otherwise `state_changed_` stays set, and the state
    // is applied once a later call can begin.
    if (!painter_->isActive() && target_ && !target_->isNull()) {
        painter_->begin(target_);
        state_changed_ = true;
    }
    if (state_changed_ && painter_->isActive()) apply_state();
    return *painter_;
}

void CL_GraphicContext::clear_later(const CL_Rect& rect)
{
    // Any earlier deferred clear or blit is finished before this clear replaces `held_clear_`. The
    // rectangle is in target coordinates and is only clamped to the target.
    flush();
    held_clear_ = rect.intersection(CL_Rect(get_size()));
}

bool CL_GraphicContext::draw_background(const QImage& picture, const CL_Point& destination)
{
    // An RGB32 picture's pixels are already fully opaque premultiplied ARGB32 values, so rows can
    // be copied with memcpy and no blending.
    if (!can_write_directly() || picture.format() != QImage::Format_RGB32) return false;
    const CL_Point origin = destination + get_translate();
    const CL_Rect area = CL_Rect(origin, CL_Size(picture.width(), picture.height())).intersection(absolute_clip());
    // Nothing visible counts as drawn, so the caller does not draw the picture itself.
    if (area.is_empty()) return true;
    // Together with what comes later the picture covers its whole area.
    cover(area);
    const qsizetype stride = target_->bytesPerLine();
    const qsizetype picture_stride = picture.bytesPerLine();
    uchar* const bits = target_->bits();
    // Only the parts that later components do not cover are copied. `from` is the part's offset
    // inside the picture.
    ForEachPartOutside(area, covered_later_, [&](const CL_Rect& part) {
        const CL_Point from = part.get_top_left() - origin;
        const uchar* line = picture.constBits() + from.y * picture_stride + from.x * qsizetype(sizeof(QRgb));
        uchar* row = bits + part.top * stride + part.left * qsizetype(sizeof(QRgb));
        for (int y = part.top; y < part.bottom; ++y, line += picture_stride, row += stride)
            std::memcpy(row, line, size_t(part.get_width()) * sizeof(QRgb));
    });
    return true;
}

void CL_GraphicContext::flush()
{
    // The clear goes first because a deferred blit is always newer than any deferred clear.
    paint_held_clear();
    draw_held_blit({});
}

void CL_GraphicContext::will_cover_opaque(const CL_Rect& rect)
{
    // The rectangle is turned into clipped target coordinates, so only pixels that will really be
    // written cancel deferred work.
    cover(rect.translated(get_translate()).intersection(absolute_clip()));
}

void CL_GraphicContext::cover(const CL_Rect& covered)
{
    // The deferred clear is dropped only when the covered rectangle contains all of it; otherwise
    // the whole clear is painted.
    if (Covers(covered, held_clear_)) held_clear_ = {};
    paint_held_clear();
    draw_held_blit(covered);
}

void CL_GraphicContext::paint_held_clear()
{
    if (held_clear_.is_empty()) return;
    const QRect rect = ToQRect(held_clear_);
    // The clear is reset before painting begins, so it is lost if the painter cannot begin.
    held_clear_ = {};
    if (!painter_) painter_ = std::make_unique<QPainter>();
    if (!painter_->isActive() && !painter_->begin(target_)) return;
    // The clear ignores the clip and translation of whoever draws first.
    painter_->resetTransform();
    // The clip is set to the clear itself. CompositionMode_Source writes opaque black whatever
    // lies beneath, and SourceOver is restored because `can_write_directly` requires it.
    painter_->setClipRect(rect);
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->fillRect(rect, Qt::black);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The transform and clip were overwritten, so the next `painter()` call applies the stacks
    // again.
    state_changed_ = true;
}

void CL_GraphicContext::draw_held_blit(const CL_Rect& hole)
{
    if (!held_blit_) return;
    // The blit is moved out first so `held_blit_` is already empty while its parts are drawn.
    const std::unique_ptr<HeldBlit> blit = std::move(held_blit_);
    const CL_Rect area(blit->position, blit->area.get_size());
    ForEachPartOutside(area, hole, [&](const CL_Rect& part) {
        // `area` is in target coordinates; adding the offset between the picture's area and the
        // position maps each part back into the picture.
        const CL_Rect from = part.translated(blit->area.get_top_left() - blit->position);
        blit->spans->draw(blit->picture, from, *target_, part.get_top_left());
    });
}

bool CL_GraphicContext::can_write_directly() const
{
    // Writing through bits() must not detach the target from the painter's copy.
    if (!target_ || target_->format() != QImage::Format_ARGB32_Premultiplied || !target_->isDetached()) return false;
    // The direct writes reproduce SourceOver at full opacity, so an active painter in any other
    // mode or opacity forbids them.
    if (!painter_ || !painter_->isActive()) return true;
    return painter_->compositionMode() == QPainter::CompositionMode_SourceOver && painter_->opacity() == 1.0;
}

bool CL_GraphicContext::blit(const QImage& picture, std::shared_ptr<const CL_AlphaSpans> spans, const CL_Rect& source,
                             const CL_Point& destination)
{
    if (!can_write_directly()) return false;
    // The source is cut to the picture first. `offset` maps picture coordinates to target
    // coordinates; for example, source left/top (10,0), destination (100,50) and translation (5,5)
    // give (95,55).
    const CL_Rect inside = source.intersection(CL_Rect(CL_Size(picture.width(), picture.height())));
    const CL_Point offset = destination + get_translate() - source.get_top_left();
    const CL_Rect target = inside.translated(offset).intersection(absolute_clip());
    if (target.is_empty()) return true;
    // `from` is the clipped target rectangle expressed back in picture coordinates.
    const CL_Rect from = target.translated(CL_Point() - offset);
    // The opaque core cancels whatever deferred clear or blit lies beneath it, and `cover` draws
    // the previous blit before this one takes its place.
    cover(spans->opaque_core(from).translated(offset));
    held_blit_ = std::make_unique<HeldBlit>(HeldBlit{picture, std::move(spans), from, target.get_top_left()});
    return true;
}

void CL_GraphicContext::apply_state()
{
    const CL_Point t = get_translate();
    painter_->setTransform(QTransform::fromTranslate(t.x, t.y));
    if (clips_.empty()) {
        painter_->setClipping(false);
    } else {
        const CL_Rect& c = clips_.back();
        // Clips are stored in target coordinates, but the painter already carries the translation,
        // so the translation is subtracted.
        painter_->setClipRect(QRect(c.left - t.x, c.top - t.y, c.get_width(), c.get_height()));
    }
    state_changed_ = false;
}

void CL_GraphicContext::end_painting()
{
    flush();
    // Deferred drawings are flushed before the painter ends, so the image holds them once painting
    // stops.
    if (painter_ && painter_->isActive()) painter_->end();
}

void CL_GraphicContext::set_target(QImage* target)
{
    // Painting on the old target is finished before the target is switched, and the flag makes the
    // next painter take the stacks.
    end_painting();
    target_ = target;
    state_changed_ = true;
}
