#include "cl/CL_GraphicContext.h"

#include <QImage>
#include <QPainter>

CL_GraphicContext::CL_GraphicContext(QImage* target) : target_(target) {}

CL_GraphicContext::~CL_GraphicContext()
{
    end_painting();
}

int CL_GraphicContext::get_width() const { return target_ ? target_->width() : 0; }
int CL_GraphicContext::get_height() const { return target_ ? target_->height() : 0; }
CL_Size CL_GraphicContext::get_size() const { return {get_width(), get_height()}; }

void CL_GraphicContext::push_cliprect(const CL_Rect& rect)
{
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
    const CL_Rect absolute = clips_.empty() ? CL_Rect(get_size()) : clips_.back();
    const CL_Point t = get_translate();
    return absolute.translated({-t.x, -t.y});
}

void CL_GraphicContext::push_translate(int x, int y)
{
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
    if (!painter_->isActive() && target_ && !target_->isNull()) {
        painter_->begin(target_);
        state_changed_ = true;
    }
    if (state_changed_ && painter_->isActive()) apply_state();
    return *painter_;
}

void CL_GraphicContext::apply_state()
{
    const CL_Point t = get_translate();
    painter_->setTransform(QTransform::fromTranslate(t.x, t.y));
    if (clips_.empty()) {
        painter_->setClipping(false);
    } else {
        const CL_Rect& c = clips_.back();
        painter_->setClipRect(QRect(c.left - t.x, c.top - t.y, c.get_width(), c.get_height()));
    }
    state_changed_ = false;
}

void CL_GraphicContext::end_painting()
{
    if (painter_ && painter_->isActive()) painter_->end();
}

void CL_GraphicContext::set_target(QImage* target)
{
    end_painting();
    target_ = target;
    state_changed_ = true;
}
