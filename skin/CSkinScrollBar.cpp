/*
 * Replaces a scroll area's bars with bars drawn from one skin picture cut into a grid of Columns
 * by Rows cells: each part has its own column, and the row picks normal, hover or pressed.
 * Geometry turns a bar's length and scroll state into arrow, track and thumb extents, and HitTest,
 * paintEvent and the mouse handlers all take their layout from it. A press on an arrow or the
 * track steps once and then repeats on a timer while held; dragging the thumb turns the pointer's
 * offset into a position through DragPosition. AttachSkinScrollBars installs both bars and a
 * corner box that stands in the corner only while both bars show.
 */
#include "skin/CSkinScrollBar.h"

#include "skin/CSkinPicture.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>
#include <algorithm>

namespace {

// Picture column holding the corner box between two bars.
constexpr int CornerColumn = 8;

// Picture column of each bar part for one orientation; grip is the mark drawn on the thumb's
// middle.
struct PartColumns {
    int firstArrow, secondArrow, thumb, track, grip;
};
constexpr PartColumns VerticalColumns{0, 1, 2, 3, 9};
constexpr PartColumns HorizontalColumns{4, 5, 6, 7, 10};

// The box between two skinned bars. It stands in the corner only while both bars show: a
// scroll area with a corner widget keeps the corner free beside a bar that shows alone, which
// would cut the bar short by a box that sits beside nothing.
class SkinScrollCorner : public QWidget {
public:
    SkinScrollCorner(QAbstractScrollArea& area, CSkinPicture* bitmap) : QWidget(&area), area_(area), bitmap_(bitmap)
    {
        // The box starts hidden and takes the corner only through FollowTheBars.
        hide();
        // The viewport is resized last whenever a bar comes or goes, the bars already placed.
        area.viewport()->installEventFilter(this);
        FollowTheBars();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            FollowTheBars();
        return QWidget::eventFilter(watched, event);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (!IsPictureLoaded(bitmap_)) {
            painter.fillRect(rect(), palette().color(QPalette::Button));
            return;
        }
        // The corner cell, one column wide and one row tall, is scaled to fill the box.
        const int d = bitmap_->Width() / CSkinScrollBar::Columns;
        const int rowHeight = bitmap_->Height() / CSkinScrollBar::Rows;
        bitmap_->Draw(painter, rect(), QRect(CornerColumn * d, 0, d, rowHeight));
    }

private:
    void FollowTheBars()
    {
        // isVisibleTo the area gives the bars' own state, even while the area itself is hidden.
        const bool both = area_.horizontalScrollBar()->isVisibleTo(&area_) && area_.verticalScrollBar()->isVisibleTo(&area_);
        // The corner widget is set or cleared only when the wanted state changes, so repeated
        // resizes leave it alone.
        if (both != (area_.cornerWidget() == this))
            area_.setCornerWidget(both ? this : nullptr);
    }

    QAbstractScrollArea& area_;
    CSkinPicture* bitmap_;
};

} // namespace

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, CSkinPicture* bitmap, QWidget* parent)
    : QScrollBar(orientation, parent), bitmap_(bitmap)
{
    // Mouse tracking lets hover highlights follow the pointer with no button held.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CSkinScrollBar::SetBitmap(CSkinPicture* bitmap)
{
    bitmap_ = bitmap;
    // A new picture can change the thickness, so the size hint is renewed as well as the paint.
    updateGeometry();
    update();
}

int CSkinScrollBar::Thickness() const
{
    // The thickness is the width of one picture column; without a loaded picture DefaultThickness
    // is used.
    return IsPictureLoaded(bitmap_) ? bitmap_->Width() / Columns : DefaultThickness;
}

// A scroll area shows a bar only when its hint is not empty: the length of its two arrows.
QSize CSkinScrollBar::sizeHint() const
{
    return orientation() == Qt::Vertical ? QSize(Thickness(), 2 * Thickness()) : QSize(2 * Thickness(), Thickness());
}

// For example, a Qt range of 0 to 90 with a page step of 10 gives min 0, max 99, page 10: content
// 100, last page starting at 90. track is -1 unless the thumb is being dragged.
SkinScrollInfo CSkinScrollBar::Info() const
{
    // Qt's maximum is the last first-shown position; the geometry counts the content.
    return {minimum(), maximum() + pageStep() - 1, pageStep(), value(), dragging_ ? track_ : -1};
}

// For example, length 100, thickness 10, content 100, page 20, pos 40: track 80, arrows 10, range
// 80, thumb length 80 × 20 / 100 = 16 (unless MinThumb is larger), thumb start 10 + 40 × 64 / 80 =
// 42. The 64-bit products cannot overflow for large ranges.
SkinScrollGeometry CSkinScrollBar::Geometry(int length, int thickness, const SkinScrollInfo& info)
{
    SkinScrollGeometry g;
    g.track = std::max(length - 2 * thickness, 0);
    // A bar shorter than its two arrows gives them half the length each and leaves no track:
    // length 15, thickness 10 gives arrows of 7.
    g.arrow = g.track == 0 ? length / 2 : thickness;
    const int content = info.max - info.min + 1;
    const int range = std::max(content - info.page, 0);
    // Nothing to scroll: the thumb's place is the middle of the track (and nothing is divided
    // by the empty range).
    if (range == 0 || content <= 0) {
        g.thumbStart = g.arrow + g.track / 2;
        return g;
    }
    // Too short a track has no thumb, but the place it would have still parts the track into
    // its page-before and page-after halves.
    if (g.track > MinThumb - 1)
        g.thumbLength = std::clamp(int(std::int64_t(info.page) * g.track / content), MinThumb, g.track);
    // While dragging, the tracked position places the thumb instead of the value; either is
    // clamped into the range.
    const int at = std::clamp((info.track == -1 ? info.pos : info.track) - info.min, 0, range);
    g.thumbStart = g.arrow + int(std::int64_t(at) * (g.track - g.thumbLength) / range);
    return g;
}

CSkinScrollBar::Part CSkinScrollBar::HitTest(int length, int thickness, const SkinScrollInfo& info, int coordinate)
{
    // The parts are checked in order along the bar; a coordinate past the end counts as
    // SecondArrow, and with no thumb the track splits at thumbStart into page-before and
    // page-after.
    if (coordinate < 0)
        return NoPart;
    const SkinScrollGeometry g = Geometry(length, thickness, info);
    if (coordinate < g.arrow)
        return FirstArrow;
    if (coordinate < g.thumbStart)
        return PageBefore;
    if (coordinate < g.thumbStart + g.thumbLength)
        return Thumb;
    if (coordinate < length - g.arrow)
        return PageAfter;
    return SecondArrow;
}

int CSkinScrollBar::DragPosition(const SkinScrollInfo& info, int startPos, int offset, const SkinScrollGeometry& g)
{
    // The thumb's free travel maps onto the scrollable range: with range 80 and travel 64, a
    // 16-pixel drag moves 20. With no travel the position stays at startPos. The result is clamped
    // between min and the last first-shown position.
    const int span = g.track - g.thumbLength;
    const int range = info.max - info.min - info.page + 1;
    const int moved = span > 0 ? int(std::int64_t(offset) * range / span) : 0;
    return std::clamp(startPos + moved, info.min, std::max(info.max - info.page + 1, info.min));
}

int CSkinScrollBar::Length() const
{
    return orientation() == Qt::Vertical ? height() : width();
}

int CSkinScrollBar::Along(const QPointF& point) const
{
    return int(orientation() == Qt::Vertical ? point.y() : point.x());
}

QRect CSkinScrollBar::PartRect(int start, int length) const
{
    return orientation() == Qt::Vertical ? QRect(0, start, width(), length) : QRect(start, 0, length, height());
}

QRect CSkinScrollBar::Cell(int column, int row) const
{
    // Cell sizes are integer divisions of the picture by Columns and Rows; this runs only from
    // paintEvent after its loaded check.
    const int d = bitmap_->Width() / Columns;
    const int rowHeight = bitmap_->Height() / Rows;
    return QRect(column * d, row * rowHeight, d, rowHeight);
}

void CSkinScrollBar::TileTrack(QPainter& painter, const QRect& rect) const
{
    const PartColumns& columns = orientation() == Qt::Vertical ? VerticalColumns : HorizontalColumns;
    const QRect cell = Cell(columns.track, 0);
    const bool vertical = orientation() == Qt::Vertical;
    // The track cell is tiled along the bar at its own length and stretched across it; the clip
    // trims the last tile, and a zero-length cell draws nothing instead of looping.
    const int step = vertical ? cell.height() : cell.width();
    painter.save();
    painter.setClipRect(rect);
    for (int at = vertical ? rect.top() : rect.left(); step > 0 && at <= (vertical ? rect.bottom() : rect.right());
         at += step)
        bitmap_->Draw(painter, vertical ? QRect(rect.left(), at, rect.width(), step) : QRect(at, rect.top(), step, rect.height()),
                      cell);
    painter.restore();
}

void CSkinScrollBar::DrawThumb(QPainter& painter, const QRect& rect, int row) const
{
    const PartColumns& columns = orientation() == Qt::Vertical ? VerticalColumns : HorizontalColumns;
    const QRect cell = Cell(columns.thumb, row);
    const bool vertical = orientation() == Qt::Vertical;
    const int length = vertical ? rect.height() : rect.width();
    const int cellLength = vertical ? cell.height() : cell.width();
    const auto along = [&](const QRect& box, int start, int size) {
        return vertical ? QRect(box.left(), box.top() + start, box.width(), size)
                        : QRect(box.left() + start, box.top(), size, box.height());
    };
    // The thumb's two ends are drawn unstretched, ThumbEnd long each, or half the thumb each when
    // it is shorter; then the ends meet and no middle is drawn.
    const int end = std::min(ThumbEnd, length / 2);
    bitmap_->Draw(painter, along(rect, 0, end), along(cell, 0, end));
    bitmap_->Draw(painter, along(rect, length - end, end), along(cell, cellLength - end, end));
    const int middle = length - 2 * end;
    if (middle <= 0)
        return;
    // The source for the middle skips the cell's ends and is at least one pixel long, so the
    // tiling step is never zero.
    const QRect middleSource = along(cell, ThumbEnd, std::max(cellLength - 2 * ThumbEnd, 1));
    const int step = vertical ? middleSource.height() : middleSource.width();
    painter.save();
    painter.setClipRect(along(rect, end, middle));
    for (int at = end; at < end + middle; at += step)
        bitmap_->Draw(painter, along(rect, at, step), middleSource);
    // The grip mark, cut to the middle, centred on it.
    const QRect grip = Cell(columns.grip, row);
    // The grip is cut to the middle's length when longer, taking its centre part.
    const int gripLength = std::min(vertical ? grip.height() : grip.width(), middle);
    const int gripStart = end + (middle - gripLength) / 2;
    bitmap_->Draw(painter, along(rect, gripStart, gripLength),
                  along(grip, ((vertical ? grip.height() : grip.width()) - gripLength) / 2, gripLength));
    painter.restore();
}

void CSkinScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!IsPictureLoaded(bitmap_)) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    const PartColumns& columns = orientation() == Qt::Vertical ? VerticalColumns : HorizontalColumns;
    const int length = Length();
    const SkinScrollGeometry g = Geometry(length, Thickness(), Info());
    // Arrow row: 2 while pressed with the pointer still on it, 1 when hovered, 0 otherwise.
    const auto arrowRow = [this](Part part) { return pressed_ == part && !outside_ ? 2 : hover_ == part ? 1 : 0; };
    bitmap_->Draw(painter, PartRect(0, g.arrow), Cell(columns.firstArrow, arrowRow(FirstArrow)));
    bitmap_->Draw(painter, PartRect(length - g.arrow, g.arrow), Cell(columns.secondArrow, arrowRow(SecondArrow)));
    // Without a thumb the whole track is tiled in one stretch.
    if (g.thumbLength == 0) {
        TileTrack(painter, PartRect(g.arrow, g.track));
        return;
    }
    // Track pieces go before and after the thumb; the thumb uses row 2 while dragged, 1 when
    // hovered, 0 otherwise.
    TileTrack(painter, PartRect(g.arrow, g.thumbStart - g.arrow));
    const int thumbEnd = g.thumbStart + g.thumbLength;
    TileTrack(painter, PartRect(thumbEnd, length - g.arrow - thumbEnd));
    DrawThumb(painter, PartRect(g.thumbStart, g.thumbLength), dragging_ ? 2 : hover_ == Thumb ? 1 : 0);
}

void CSkinScrollBar::Step(Part part)
{
    // Each arrow or page part maps to a QAbstractSlider action; Thumb and NoPart do nothing.
    switch (part) {
    case FirstArrow:
        triggerAction(SliderSingleStepSub);
        break;
    case SecondArrow:
        triggerAction(SliderSingleStepAdd);
        break;
    case PageBefore:
        triggerAction(SliderPageStepSub);
        break;
    case PageAfter:
        triggerAction(SliderPageStepAdd);
        break;
    default:
        break;
    }
}

void CSkinScrollBar::mousePressEvent(QMouseEvent* event)
{
    // Other buttons and presses on a disabled bar are dropped without reaching QScrollBar.
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    const int at = Along(event->position());
    const Part part = HitTest(Length(), Thickness(), Info(), at);
    if (part == Thumb) {
        // setSliderDown(true) makes the slider emit sliderPressed; the value at the press is the
        // base for DragPosition.
        dragging_ = true;
        pressCoordinate_ = at;
        dragStartPos_ = value();
        track_ = value();
        setSliderDown(true);
    } else if (part != NoPart) {
        // Other parts step at once, and the timer repeats the step after FirstRepeatMs.
        pressed_ = part;
        outside_ = false;
        Step(part);
        interval_ = FirstRepeatMs;
        repeat_.start(interval_, this);
    }
    update();
}

void CSkinScrollBar::timerEvent(QTimerEvent* event)
{
    // Timers other than the repeat timer go to QScrollBar.
    if (event->timerId() != repeat_.timerId()) {
        QScrollBar::timerEvent(event);
        return;
    }
    // The first tick switches from the initial delay to RepeatMs for the ticks after it.
    if (interval_ == FirstRepeatMs) {
        interval_ = RepeatMs;
        repeat_.start(interval_, this);
    }
    Repeat();
}

void CSkinScrollBar::Repeat()
{
    // While the pointer is off the held part, ticks keep coming but do nothing, so moving back
    // onto it resumes the repeat.
    if (pressed_ == NoPart || outside_)
        return;
    // A held arrow at its end of the range stops the timer.
    if ((pressed_ == FirstArrow && value() == minimum()) || (pressed_ == SecondArrow && value() == maximum())) {
        repeat_.stop();
        return;
    }
    // A timer tick carries no pointer, so the cursor's current position is read; paging stops once
    // the thumb has reached the pointer.
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    if ((pressed_ == PageBefore || pressed_ == PageAfter)
        && HitTest(Length(), Thickness(), Info(), Along(pointer)) == Thumb) {
        repeat_.stop();
        return;
    }
    Step(pressed_);
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    const int at = Along(event->position());
    if (dragging_) {
        const SkinScrollInfo info = Info();
        const int position =
            DragPosition(info, dragStartPos_, at - pressCoordinate_, Geometry(Length(), Thickness(), info));
        // setSliderPosition is called only on a change; it emits sliderMoved and, with tracking
        // on, sets the value.
        if (position != track_) {
            track_ = position;
            setSliderPosition(position);
            update();
        }
        return;
    }
    const Part under = HitTest(Length(), Thickness(), Info(), at);
    // While an arrow or track part is held, movement only toggles whether the pointer is outside
    // it, which drops the pressed look and pauses the repeat; hover is not updated.
    if (pressed_ != NoPart) {
        const bool outside = under != pressed_ || !rect().contains(event->position().toPoint());
        if (outside != outside_) {
            outside_ = outside;
            update();
        }
        return;
    }
    if (under != hover_) {
        hover_ = under;
        update();
    }
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (dragging_) {
        // setSliderDown(false) emits sliderReleased, and track_ goes back to -1 so Geometry uses
        // the value again.
        dragging_ = false;
        setSliderDown(false);
        track_ = -1;
    }
    // Any press ends here: the repeat stops and no part stays pressed.
    repeat_.stop();
    interval_ = 0;
    pressed_ = NoPart;
    update();
}

// The second press of a double-click arrives here instead of at mousePressEvent and is ignored, so
// it neither steps nor starts a drag.
void CSkinScrollBar::mouseDoubleClickEvent(QMouseEvent*) {}

void CSkinScrollBar::leaveEvent(QEvent* event)
{
    // Leaving the bar clears the hover highlight before QScrollBar handles the event.
    hover_ = NoPart;
    update();
    QScrollBar::leaveEvent(event);
}

void AttachSkinScrollBars(QAbstractScrollArea& area, CSkinPicture* bitmap)
{
    // setVerticalScrollBar and setHorizontalScrollBar take ownership of the new bars; the corner
    // box is parented to the area and goes with it.
    area.setVerticalScrollBar(new CSkinScrollBar(Qt::Vertical, bitmap));
    area.setHorizontalScrollBar(new CSkinScrollBar(Qt::Horizontal, bitmap));
    new SkinScrollCorner(area, bitmap);
}
