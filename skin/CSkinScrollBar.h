#pragma once

#include <QBasicTimer>
#include <QScrollBar>

class CSkinPicture;
class QAbstractScrollArea;

// A scroll bar's state the way the geometry counts it: the range min..max holds the whole
// content, page is the part shown, pos the first shown; track is the position while the
// thumb is dragged (−1 otherwise).
struct SkinScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    int track = -1;
};

// Where the parts of a bar of length L lie along its axis.
struct SkinScrollGeometry {
    int track = 0;        // length between the arrows
    int arrow = 0;        // length of each arrow
    int thumbStart = 0;
    int thumbLength = 0;  // 0: no thumb
};

// A scroll bar painted from one bitmap of 11 x 3 square cells (columns: arrows, thumb,
// track and grip per orientation, the corner box; rows: normal, hover, pressed). It is the
// real scroll bar of its scroll area, so the area's own scrolling stays; the bar handles
// its own input for the repeat timing: one step at once, the next after 500 ms, then one
// every 100 ms.
class CSkinScrollBar : public QScrollBar {
public:
    enum Part { NoPart = -1, FirstArrow = 0, SecondArrow = 1, PageBefore = 2, PageAfter = 3, Thumb = 5 };
    static constexpr int Columns = 11;
    static constexpr int Rows = 3;
    static constexpr int MinThumb = 12;
    static constexpr int ThumbEnd = 6;
    static constexpr int FirstRepeatMs = 500;
    static constexpr int RepeatMs = 100;
    static constexpr int DefaultThickness = 16;

    CSkinScrollBar(Qt::Orientation orientation, CSkinPicture* bitmap, QWidget* parent = nullptr);

    void SetBitmap(CSkinPicture* bitmap);
    int Thickness() const;
    SkinScrollInfo Info() const;
    // The repeat timer's period now (0 when no part is held).
    int RepeatInterval() const { return repeat_.isActive() ? interval_ : 0; }
    int RepeatTimerId() const { return repeat_.timerId(); }
    Part HoverPart() const { return hover_; }

    static SkinScrollGeometry Geometry(int length, int thickness, const SkinScrollInfo& info);
    static Part HitTest(int length, int thickness, const SkinScrollInfo& info, int coordinate);
    // The drag position for a pointer `offset` from the press, kept in min..max − page + 1.
    static int DragPosition(const SkinScrollInfo& info, int startPos, int offset, const SkinScrollGeometry& geometry);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int Length() const;
    int Along(const QPointF& point) const;
    QRect PartRect(int start, int length) const;
    QRect Cell(int column, int row) const;
    void Step(Part part);
    void Repeat();
    void DrawThumb(QPainter& painter, const QRect& rect, int row) const;
    void TileTrack(QPainter& painter, const QRect& rect) const;

    CSkinPicture* bitmap_;
    bool dragging_ = false;
    int pressCoordinate_ = 0;
    int dragStartPos_ = 0;
    int track_ = -1;
    Part pressed_ = NoPart;
    bool outside_ = false;
    Part hover_ = NoPart;
    QBasicTimer repeat_;
    int interval_ = 0;
};

// Gives a scroll area skinned scroll bars and a skinned corner from one bitmap.
void AttachSkinScrollBars(QAbstractScrollArea& area, CSkinPicture* bitmap);
