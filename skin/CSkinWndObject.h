#pragma once

#include "skin/CWindowTracker.h"

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <array>
#include <cstdint>

class CSkinPicture;
class QPainter;
class QWidget;

// Turns a frameless top-level window into a skinned one: it paints the whole client area
// (background, border pieces, title icon and text, three title buttons), drags the window
// by the band at the top, resizes it at its edges when it may, presses the title buttons
// and cuts the window's outline from the magenta pixels of the corner pieces. The
// pictures are borrowed from the skin; the state is the window's own.
class CSkinWndObject {
public:
    enum TitleButton { CloseButton, MaximizeButton, MinimizeButton, TitleButtonCount };
    // Title button states: bit 0 present, bit 1 disabled.
    static constexpr std::uint8_t ButtonAbsent = 0;
    static constexpr std::uint8_t ButtonShown = 1;
    static constexpr std::uint8_t ButtonDisabled = 3;
    static constexpr std::uint8_t NoButton = 0xFF;
    static constexpr int ButtonCells = 4;
    static constexpr int TitleRightMargin = 8;
    static constexpr int CornerZone = 10;
    static constexpr int EdgeZone = 3;

    enum Picture { MinimizePicture, MaximizePicture, RestorePicture, ClosePicture, TopLeft, TopMiddle, TopRight,
                   BottomLeft, BottomMiddle, BottomRight, Left, Right, Background, PictureCount };

    explicit CSkinWndObject(QWidget& owner);
    virtual ~CSkinWndObject() = default;
    CSkinWndObject(const CSkinWndObject&) = delete;
    CSkinWndObject& operator=(const CSkinWndObject&) = delete;

    // Takes the frame over for a window of the given style bits (WS_ values).
    void InitFrame(std::uint32_t style);
    virtual void LayoutTitleButtons(int width, int height);
    void DrawFrame(QPainter& painter) const;
    void UpdateRegion();

    // Mouse input in client coordinates (the global point moves the window).
    void OnMouseMove(Qt::MouseButtons buttons, const QPoint& point, const QPoint& global);
    void OnLButtonDown(const QPoint& point, const QPoint& global);
    void OnLButtonUp(const QPoint& point);
    void OnLButtonDblClk(const QPoint& point);
    void OnMouseLeave();
    // After every size change: no hover or press, title buttons laid out again, shape.
    void OnSizeChanged();

    void SetPicture(Picture slot, CSkinPicture* picture) { pictures_[slot] = picture; }
    // Greys or shows a title button that the style gave the window.
    void SetTitleButtonState(TitleButton button, std::uint8_t state);
    CSkinPicture* GetPicture(Picture slot) const { return pictures_[slot]; }
    void SetUseRegion(bool on) { useRegion_ = on; }
    void SetCaptionHeight(int height) { captionHeight_ = height; }
    int CaptionHeight() const { return captionHeight_; }
    void SetTitleShown(bool shown) { titleShown_ = shown; }
    void SetTitleTextColor(const QColor& colour) { titleColour_ = colour; }
    bool IsResizable() const { return resizable_; }
    bool IsMaximized() const { return tracker_.IsMaximized(); }
    std::uint8_t HoverButton() const { return hover_; }
    std::uint8_t PressedButton() const { return pressed_; }
    const std::array<std::uint8_t, TitleButtonCount>& ButtonStates() const { return states_; }
    const std::array<QRect, TitleButtonCount>& ButtonBoxes() const { return boxes_; }
    CWindowTracker& Tracker() { return tracker_; }

    // The states of close, maximise and minimise for a window style.
    static std::array<std::uint8_t, TitleButtonCount> TitleButtonStates(std::uint32_t style);
    // Boxes of the shown buttons, right to left from the right margin; `cells` holds one
    // cell's size of each button's picture (empty when not loaded).
    static std::array<QRect, TitleButtonCount> TitleButtonBoxes(int width,
                                                                const std::array<std::uint8_t, TitleButtonCount>& states,
                                                                const std::array<QSize, TitleButtonCount>& cells);
    static int TitleButtonCell(std::uint8_t state, bool pressed, bool hover);
    // The resize edges under a point of a window rectangle (corners first, then edges).
    static Qt::Edges ResizeEdges(const QRect& window, const QPoint& global);
    static Qt::CursorShape ResizeCursor(Qt::Edges edges);
    // A window's shape: its rectangle less the magenta pixels of each loaded corner picture
    // placed in its corner.
    static QRegion CornerShape(QSize size, const CSkinPicture* topLeft, const CSkinPicture* topRight,
                               const CSkinPicture* bottomLeft, const CSkinPicture* bottomRight);

private:
    const CSkinPicture* Shown(Picture slot) const;
    std::uint8_t ButtonAt(const QPoint& point) const;
    QRect ButtonStrip() const;
    void Act(std::uint8_t button);
    void ToggleMaximize();
    void DrawTitle(QPainter& painter, int width) const;
    void DrawTitleButtons(QPainter& painter) const;
    Picture PictureOf(int button) const;

    QWidget& owner_;
    CWindowTracker tracker_;
    bool resizable_ = false;
    bool useRegion_ = false;
    int dragBandHeight_ = 21;
    std::uint8_t hover_ = NoButton;
    std::uint8_t pressed_ = NoButton;
    std::array<std::uint8_t, TitleButtonCount> states_{};
    std::array<QRect, TitleButtonCount> boxes_{};
    int captionHeight_ = 20;
    bool titleShown_ = true;
    QColor titleColour_;
    std::array<CSkinPicture*, PictureCount> pictures_{};
};
