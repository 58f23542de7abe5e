#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Moves, resizes, maximises and restores a frameless top-level window. Moving and
// resizing go to the window manager once the pointer moves; where none answers (a bare X
// server) the window follows the pointer itself. Maximising uses the window's own
// geometry and the work area, so it behaves the same with or without a window manager.
class CWindowTracker {
public:
    explicit CWindowTracker(QWidget& window);

    // A press that will move (no edges) or resize (the edges) the window once the pointer
    // moves with the button held.
    void Arm(const QPoint& globalPress, Qt::Edges edges = {});
    // The pointer moved with the button held; true while this tracker handles it.
    bool Track(const QPoint& globalPoint);
    void Release();
    bool IsArmed() const { return armed_; }

    void Maximize();
    void Restore();
    bool IsMaximized() const { return maximized_; }
    // After a size or position change: the flag follows the real geometry.
    void FollowGeometry();

    // The work area of the screen the window is on.
    static QRect WorkArea(const QWidget& window);
    // The maximised window: the work area, or from its top-left corner the window's least size
    // where the work area is smaller (the title band stays on the screen).
    QRect MaximizedGeometry() const;
    // The geometry after dragging `edges` of `start` by `offset`, kept at least `minimum`.
    static QRect Resized(const QRect& start, Qt::Edges edges, const QPoint& offset, const QSize& minimum);

private:
    QWidget& window_;
    bool armed_ = false;
    bool manual_ = false;
    Qt::Edges edges_;
    QPoint press_;
    QRect start_;
    QRect normal_;
    bool maximized_ = false;
};
