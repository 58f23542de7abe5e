/*
 * Paints the skinned frame and drives it by mouse. InitFrame turns style bits into title button
 * states, caption height and resizability, and LayoutTitleButtons turns those states and the
 * picture sizes into boxes that painting and hit tests share. The mouse handlers keep hover_ and
 * pressed_, repaint only the button strip when these change, and arm and release the tracker for
 * moves and resizes. OnSizeChanged has to run after each resize, because the boxes, the mask and
 * the maximised flag depend on the size.
 */
#include "skin/CSkinWndObject.h"

#include "skin/CSkinPicture.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinColor.h"
#include "skin/SkinWindowStyles.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int TitleLeft = 5;
constexpr int IconSize = 16;
constexpr int TextAfterIcon = 25;

} // namespace

CSkinWndObject::CSkinWndObject(QWidget& owner) : owner_(owner), tracker_(owner)
{
    CSkinWndAttribute& attribute = SkinAttributes::Instance().Window();
    titleColour_ = ColorFromColorRef(attribute.TitleTextColor());
    // Translates this object's Picture order into the skin's Slot order, which lists Left and
    // Right before the bottom pieces; entry i names the slot for Picture value i.
    constexpr std::array<CSkinWndAttribute::Slot, PictureCount> fromSkin{
        CSkinWndAttribute::MinimizeButton, CSkinWndAttribute::MaximizeButton, CSkinWndAttribute::RestoreButton,
        CSkinWndAttribute::CloseButton,    CSkinWndAttribute::TopLeft,        CSkinWndAttribute::TopMiddle,
        CSkinWndAttribute::TopRight,       CSkinWndAttribute::BottomLeft,     CSkinWndAttribute::BottomMiddle,
        CSkinWndAttribute::BottomRight,    CSkinWndAttribute::Left,           CSkinWndAttribute::Right,
        CSkinWndAttribute::Background};
    for (int i = 0; i < PictureCount; ++i)
        pictures_[i] = attribute.Get(fromSkin[i]);
}

// Null stands for an empty slot and an unloaded picture alike, so callers that draw or measure
// skip both the same way.
const CSkinPicture* CSkinWndObject::Shown(Picture slot) const
{
    return IsPictureLoaded(pictures_[slot]) ? pictures_[slot] : nullptr;
}

std::array<std::uint8_t, CSkinWndObject::TitleButtonCount> CSkinWndObject::TitleButtonStates(std::uint32_t style)
{
    std::array<std::uint8_t, TitleButtonCount> states{};
    // Without both a caption and a system menu, all three buttons stay absent.
    if ((style & WS_CAPTION) == 0 || (style & WS_SYSMENU) == 0)
        return states;
    states[CloseButton] = ButtonShown;
    // Either box bit shows both buttons, with the missing one greyed: caption, system menu and
    // minimise box give close 1, maximise 3, minimise 1.
    if (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) {
        states[MaximizeButton] = (style & WS_MAXIMIZEBOX) ? ButtonShown : ButtonDisabled;
        states[MinimizeButton] = (style & WS_MINIMIZEBOX) ? ButtonShown : ButtonDisabled;
    }
    return states;
}

std::array<QRect, CSkinWndObject::TitleButtonCount> CSkinWndObject::TitleButtonBoxes(
    int width, const std::array<std::uint8_t, TitleButtonCount>& states, const std::array<QSize, TitleButtonCount>& cells)
{
    std::array<QRect, TitleButtonCount> boxes{};
    // Boxes go right to left in TitleButton order: width 300 and three shown 20×18 cells put close
    // at x 272, maximise at 252 and minimise at 232, all at y 0.
    int x = width - TitleRightMargin;
    for (int button = 0; button < TitleButtonCount; ++button) {
        // A disabled or absent button, or one without a loaded picture, keeps an empty box and
        // takes no room.
        if (states[button] != ButtonShown || cells[button].isEmpty())
            continue;
        boxes[button] = QRect(x - cells[button].width(), 0, cells[button].width(), cells[button].height());
        x -= cells[button].width();
    }
    return boxes;
}

int CSkinWndObject::TitleButtonCell(std::uint8_t state, bool pressed, bool hover)
{
    // Disabled wins over pressed, and pressed over hover; the result is a column of the four-cell
    // strip.
    return (state & 2) ? 3 : pressed ? 2 : hover ? 1 : 0;
}

Qt::Edges CSkinWndObject::ResizeEdges(const QRect& window, const QPoint& p)
{
    const int left = window.left();
    const int right = window.left() + window.width();
    const int top = window.top();
    const int bottom = window.top() + window.height();
    const bool nearLeft = p.x() <= left + CornerZone;
    const bool nearRight = p.x() >= right - CornerZone;
    const bool nearTop = p.y() <= top + CornerZone;
    const bool nearBottom = p.y() >= bottom - CornerZone;
    // Corners use the wider zone and are tested first: in a 400×300 rectangle, (5, 295) gives
    // LeftEdge | BottomEdge, (2, 150) gives LeftEdge, and (8, 150) gives no edge.
    if (nearLeft && nearTop)
        return Qt::LeftEdge | Qt::TopEdge;
    if (nearRight && nearTop)
        return Qt::RightEdge | Qt::TopEdge;
    if (nearLeft && nearBottom)
        return Qt::LeftEdge | Qt::BottomEdge;
    if (nearRight && nearBottom)
        return Qt::RightEdge | Qt::BottomEdge;
    if (p.x() <= left + EdgeZone)
        return Qt::LeftEdge;
    if (p.x() >= right - EdgeZone)
        return Qt::RightEdge;
    if (p.y() <= top + EdgeZone)
        return Qt::TopEdge;
    if (p.y() >= bottom - EdgeZone)
        return Qt::BottomEdge;
    return {};
}

Qt::CursorShape CSkinWndObject::ResizeCursor(Qt::Edges edges)
{
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges == Qt::LeftEdge || edges == Qt::RightEdge)
        return Qt::SizeHorCursor;
    if (edges == Qt::TopEdge || edges == Qt::BottomEdge)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

void CSkinWndObject::InitFrame(std::uint32_t style)
{
    // State from an earlier style is cleared first, so a window without a caption ends with no
    // boxes and a caption and drag band of 0, which turns off title painting and dragging.
    hover_ = pressed_ = NoButton;
    captionHeight_ = dragBandHeight_ = 0;
    states_ = {};
    boxes_ = {};
    resizable_ = (style & WS_THICKFRAME) != 0;
    if ((style & WS_CAPTION) == 0)
        return;
    states_ = TitleButtonStates(style);
    if (style & WS_SYSMENU)
        LayoutTitleButtons(owner_.width(), owner_.height());
    // The caption height is the top-left piece's height, or the top-middle piece's when the corner
    // is not loaded, or 0 when neither is.
    const CSkinPicture* top = Shown(TopLeft) != nullptr ? Shown(TopLeft) : Shown(TopMiddle);
    captionHeight_ = dragBandHeight_ = top != nullptr ? top->Height() : 0;
}

void CSkinWndObject::SetTitleButtonState(TitleButton button, std::uint8_t state)
{
    if (states_[button] == ButtonAbsent)
        return;
    states_[button] = state;
    // Greying or showing a button changes whether it takes room, so the boxes are laid out again.
    LayoutTitleButtons(owner_.width(), owner_.height());
    owner_.update();
}

CSkinWndObject::Picture CSkinWndObject::PictureOf(int button) const
{
    switch (button) {
    case CloseButton:
        return ClosePicture;
    case MaximizeButton:
        // While maximised, the maximise slot draws the restore picture; any other index draws
        // minimise.
        return tracker_.IsMaximized() ? RestorePicture : MaximizePicture;
    default:
        return MinimizePicture;
    }
}

void CSkinWndObject::LayoutTitleButtons(int width, int)
{
    // The maximise slot measures the maximise picture also while maximised.
    std::array<QSize, TitleButtonCount> cells{};
    // Indexed by TitleButton, not by Picture; a cell is the strip's width over ButtonCells, so an
    // 80-pixel strip gives 20-pixel cells.
    constexpr std::array<Picture, TitleButtonCount> measured{ClosePicture, MaximizePicture, MinimizePicture};
    for (int button = 0; button < TitleButtonCount; ++button) {
        if (const CSkinPicture* picture = Shown(measured[button]))
            cells[button] = QSize(picture->Width() / ButtonCells, picture->Height());
    }
    boxes_ = TitleButtonBoxes(width, states_, cells);
}

void CSkinWndObject::DrawFrame(QPainter& painter) const
{
    const int w = owner_.width();
    const int h = owner_.height();
    const auto width = [this](Picture slot) { return Shown(slot) != nullptr ? Shown(slot)->Width() : 0; };
    const auto height = [this](Picture slot) { return Shown(slot) != nullptr ? Shown(slot)->Height() : 0; };
    const auto at = [this, &painter](Picture slot, int x, int y) {
        if (const CSkinPicture* picture = Shown(slot))
            painter.drawImage(QPoint(x, y), picture->Image());
    };
    const auto tileDown = [&](Picture slot, int x, int from, int until) {
        // The Shown check ends the loop at once for an unloaded piece, whose step would be 0; the
        // last tile may run past `until`, and the corner drawn after it covers the overrun.
        for (int y = from; Shown(slot) != nullptr && y < until; y += height(slot))
            at(slot, x, y);
    };
    const auto tileAcross = [&](Picture slot, int y, int from, int until) {
        for (int x = from; Shown(slot) != nullptr && x < until; x += width(slot))
            at(slot, x, y);
    };
    // The background is scaled to the whole client rectangle and painted first, so every border
    // piece lies on top of it.
    if (const CSkinPicture* background = Shown(Background))
        painter.drawImage(owner_.rect(), background->Image());
    tileDown(Left, 0, captionHeight_, h - height(BottomLeft));
    tileDown(Right, w - width(Right), captionHeight_, h - height(BottomRight));
    at(BottomLeft, 0, h - height(BottomLeft));
    tileAcross(BottomMiddle, h - height(BottomMiddle), width(BottomLeft), w - width(BottomRight));
    at(BottomRight, w - width(BottomRight), h - height(BottomRight));
    at(TopLeft, 0, 0);
    tileAcross(TopMiddle, 0, width(TopLeft), w - width(TopRight));
    at(TopRight, w - width(TopRight), 0);
    if (captionHeight_ == 0)
        return;
    if (titleShown_)
        DrawTitle(painter, w);
    DrawTitleButtons(painter);
}

void CSkinWndObject::DrawTitle(QPainter& painter, int width) const
{
    // The text ends at the leftmost button box, or at the window's right edge when no box is laid
    // out.
    int right = width;
    for (const QRect& box : boxes_) {
        if (!box.isEmpty())
            right = std::min(right, box.left());
    }
    QRect text(TitleLeft, 0, right - TitleLeft, captionHeight_);
    const QIcon icon = owner_.windowIcon();
    if (!icon.isNull()) {
        // The icon is centred in the caption: a height of 20 puts it at y 2, a caption no taller
        // than 16 puts it at y 0, and the text then starts at TextAfterIcon.
        const int y = captionHeight_ > IconSize ? (captionHeight_ - IconSize) / 2 : 0;
        icon.paint(&painter, QRect(TitleLeft, y, IconSize, IconSize));
        text.setLeft(TextAfterIcon);
    }
    painter.setFont(owner_.font());
    painter.setPen(titleColour_);
    const QString title = painter.fontMetrics().elidedText(owner_.windowTitle(), Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
}

void CSkinWndObject::DrawTitleButtons(QPainter& painter) const
{
    for (int button = 0; button < TitleButtonCount; ++button) {
        const CSkinPicture* picture = Shown(PictureOf(button));
        if ((states_[button] & 1) == 0 || picture == nullptr || boxes_[button].isEmpty())
            continue;
        const int cell = TitleButtonCell(states_[button], pressed_ == button, hover_ == button);
        const int cellWidth = picture->Width() / ButtonCells;
        // The source rectangle picks one cell: in an 80-pixel strip, a pressed button reads from x
        // 40 with width 20.
        picture->Draw(painter, boxes_[button], QRect(cell * cellWidth, 0, cellWidth, picture->Height()));
    }
}

QRegion CSkinWndObject::CornerShape(QSize size, const CSkinPicture* topLeft, const CSkinPicture* topRight,
                                    const CSkinPicture* bottomLeft, const CSkinPicture* bottomRight)
{
    const int w = size.width();
    const int h = size.height();
    // Starts from the whole window and cuts out each loaded corner's magenta pixels moved into its
    // corner; a 12-pixel-wide top-right piece on a 400-wide window is moved by (388, 0).
    QRegion region(0, 0, w, h);
    const auto cut = [&region](const CSkinPicture* corner, const auto& place) {
        if (IsPictureLoaded(corner))
            region -= corner->MagentaRegion().translated(place(corner->Width(), corner->Height()));
    };
    cut(topLeft, [](int, int) { return QPoint(0, 0); });
    cut(topRight, [w](int cw, int) { return QPoint(w - cw, 0); });
    cut(bottomLeft, [h](int, int ch) { return QPoint(0, h - ch); });
    cut(bottomRight, [w, h](int cw, int ch) { return QPoint(w - cw, h - ch); });
    return region;
}

void CSkinWndObject::UpdateRegion()
{
    owner_.setMask(CornerShape(owner_.size(), Shown(TopLeft), Shown(TopRight), Shown(BottomLeft), Shown(BottomRight)));
}

std::uint8_t CSkinWndObject::ButtonAt(const QPoint& point) const
{
    for (int button = 0; button < TitleButtonCount; ++button) {
        // Only shown buttons are hit; a disabled one answers NoButton just as empty space does.
        if (states_[button] == ButtonShown && boxes_[button].contains(point))
            return std::uint8_t(button);
    }
    return NoButton;
}

QRect CSkinWndObject::ButtonStrip() const
{
    QRect strip;
    // The union of the boxes; empty ones add nothing, so this rectangle covers every shown button.
    for (const QRect& box : boxes_)
        strip |= box;
    return strip;
}

void CSkinWndObject::OnMouseMove(Qt::MouseButtons buttons, const QPoint& point, const QPoint& global)
{
    // While the left button is held and the tracker is armed, the tracker moves or resizes the
    // window and button states stay as they are.
    if ((buttons & Qt::LeftButton) && tracker_.Track(global))
        return;
    if (!(buttons & Qt::LeftButton)) {
        const bool sizing = resizable_ && !tracker_.IsMaximized();
        const Qt::Edges edges = sizing ? ResizeEdges(owner_.rect(), point) : Qt::Edges();
        owner_.setCursor(ResizeCursor(edges));
    }
    const std::uint8_t under = ButtonAt(point);
    const bool held = (buttons & Qt::LeftButton) != 0;
    std::uint8_t pressed = held ? under : NoButton;
    const std::uint8_t hover = held ? NoButton : under;
    // Only a press that began on a button can follow the pointer onto another one.
    if (held && pressed_ == NoButton)
        pressed = NoButton;
    // Repaints only on a change. A held pointer that leaves every button clears pressed_, and the
    // check above keeps it cleared, so coming back onto a button and releasing does nothing;
    // moving from close onto maximise while held moves the press there.
    if (pressed == pressed_ && hover == hover_)
        return;
    pressed_ = pressed;
    hover_ = hover;
    owner_.update(ButtonStrip());
}

void CSkinWndObject::OnLButtonDown(const QPoint& point, const QPoint& global)
{
    if (pressed_ != NoButton)
        return;
    // A title button takes the press before any resize or drag.
    if (const std::uint8_t button = ButtonAt(point); button != NoButton) {
        pressed_ = button;
        hover_ = NoButton;
        owner_.update(ButtonStrip());
        return;
    }
    if (tracker_.IsMaximized())
        return;
    // Edges win over the drag band: in a resizable window, a press within 3 pixels of the top arms
    // a resize, not a drag.
    const Qt::Edges edges = resizable_ ? ResizeEdges(owner_.rect(), point) : Qt::Edges();
    if (edges != Qt::Edges())
        tracker_.Arm(global, edges);
    else if (point.y() < dragBandHeight_)
        tracker_.Arm(global);
}

void CSkinWndObject::OnLButtonUp(const QPoint& point)
{
    tracker_.Release();
    if (pressed_ == NoButton)
        return;
    const std::uint8_t button = pressed_;
    pressed_ = NoButton;
    // The button acts only when the release falls inside the box of the button held at that
    // moment.
    if (boxes_[button].contains(point))
        Act(button);
    // Every outcome except minimise repaints the whole window, since maximise or restore changes
    // which picture the maximise slot draws.
    if (button != MinimizeButton)
        owner_.update();
}

void CSkinWndObject::Act(std::uint8_t button)
{
    switch (button) {
    case CloseButton:
        owner_.close();
        break;
    case MaximizeButton:
        ToggleMaximize();
        break;
    default:
        owner_.showMinimized();
        break;
    }
}

void CSkinWndObject::ToggleMaximize()
{
    if (tracker_.IsMaximized())
        tracker_.Restore();
    else
        tracker_.Maximize();
}

void CSkinWndObject::OnLButtonDblClk(const QPoint& point)
{
    if (pressed_ != NoButton || ButtonAt(point) != NoButton)
        return;
    // The double click's first press may have armed a move; releasing here keeps the window from
    // following the pointer.
    tracker_.Release();
    // Only a window that shows the maximise button toggles from a double click in the drag band.
    if (point.y() < dragBandHeight_ && states_[MaximizeButton] == ButtonShown)
        ToggleMaximize();
}

void CSkinWndObject::OnMouseLeave()
{
    if (hover_ == NoButton)
        return;
    hover_ = NoButton;
    owner_.update(ButtonStrip());
}

void CSkinWndObject::OnSizeChanged()
{
    hover_ = pressed_ = NoButton;
    // The tracker drops its maximised flag once the geometry no longer matches the maximised one,
    // which brings back resize edges and the maximise picture.
    tracker_.FollowGeometry();
    LayoutTitleButtons(owner_.width(), owner_.height());
    // The mask follows the size only after SetUseRegion switched it on.
    if (useRegion_)
        UpdateRegion();
    owner_.update();
}
