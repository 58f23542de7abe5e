/*
 * Moves or resizes a window by pointer between Arm and Release. Track first asks the platform
 * window for a system move or resize, and only when that fails does it apply the offset from the
 * press to the armed start geometry itself. Maximize and Restore keep their own maximised flag and
 * the normal geometry to return to.
 */
#include "skin/CWindowTracker.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

CWindowTracker::CWindowTracker(QWidget& window) : window_(window) {}

void CWindowTracker::Arm(const QPoint& globalPress, Qt::Edges edges)
{
    armed_ = true;
    manual_ = false;
    edges_ = edges;
    press_ = globalPress;
    start_ = window_.geometry();
}

bool CWindowTracker::Track(const QPoint& globalPoint)
{
    if (!armed_)
        return false;
    // The system attempt is made once per Arm; on success the tracker disarms, so Track returns
    // false until the next Arm.
    if (!manual_) {
        QWindow* handle = window_.windowHandle();
        const bool system = handle != nullptr
            && (edges_ == Qt::Edges() ? handle->startSystemMove() : handle->startSystemResize(edges_));
        if (system) {
            armed_ = false;
            return true;
        }
        manual_ = true;
    }
    const QPoint offset = globalPoint - press_;
    if (edges_ == Qt::Edges())
        window_.move(start_.topLeft() + offset);
    else
        window_.setGeometry(Resized(start_, edges_, offset, window_.minimumSize()));
    return true;
}

void CWindowTracker::Release()
{
    armed_ = false;
    manual_ = false;
}

QRect CWindowTracker::Resized(const QRect& start, Qt::Edges edges, const QPoint& offset, const QSize& minimum)
{
    QRect rect = start;
    const int minWidth = std::max(minimum.width(), 1);
    const int minHeight = std::max(minimum.height(), 1);
    // Each dragged edge is clamped to keep the minimum size: start x 100, width 200 (right 299),
    // minimum width 50 and a left drag of +250 give left min(350, 250) = 250, so the width is 50.
    if (edges & Qt::LeftEdge)
        rect.setLeft(std::min(start.left() + offset.x(), start.right() + 1 - minWidth));
    if (edges & Qt::RightEdge)
        rect.setRight(std::max(start.right() + offset.x(), start.left() + minWidth - 1));
    if (edges & Qt::TopEdge)
        rect.setTop(std::min(start.top() + offset.y(), start.bottom() + 1 - minHeight));
    if (edges & Qt::BottomEdge)
        rect.setBottom(std::max(start.bottom() + offset.y(), start.top() + minHeight - 1));
    return rect;
}

QRect CWindowTracker::WorkArea(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect CWindowTracker::MaximizedGeometry() const
{
    const QRect area = WorkArea(window_);
    return {area.topLeft(), area.size().expandedTo(window_.minimumSize())};
}

void CWindowTracker::Maximize()
{
    if (maximized_)
        return;
    normal_ = window_.geometry();
    maximized_ = true;
    window_.setGeometry(MaximizedGeometry());
}

void CWindowTracker::Restore()
{
    if (!maximized_)
        return;
    maximized_ = false;
    // Without a recorded normal geometry the window keeps its geometry; only the flag changes.
    if (normal_.isValid())
        window_.setGeometry(normal_);
}

void CWindowTracker::FollowGeometry()
{
    // A maximised window whose geometry no longer matches the maximised one loses the flag, except
    // while it is minimised.
    if (maximized_ && window_.geometry() != MaximizedGeometry() && !window_.isMinimized())
        maximized_ = false;
}
