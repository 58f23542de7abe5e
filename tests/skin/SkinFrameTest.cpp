/*
 * Checks the skinned window frame in three parts. First come the static helpers on CSkinWndObject,
 * which turn a window style into title-button states, turn states and picture sizes into button
 * boxes, and turn a point into resize edges and a cursor. Next, a CSkinDialog on the staged skin
 * is driven by synthetic mouse and leave events to test hover, press, drag, maximise and shape.
 * Last comes CWindowTracker's resize arithmetic. The dialog tests share a fixture that loads the
 * skin once per suite, and each test calls Show before sending input, because button boxes and
 * caption height are read from the shown dialog.
 */
#include "skin/CSkinDialog.h"
#include "skin/CSkinPicture.h"
#include "skin/SkinWindowStyles.h"
#include "tests/skin/SkinTestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using Boxes = std::array<QRect, CSkinWndObject::TitleButtonCount>;
using States = std::array<std::uint8_t, CSkinWndObject::TitleButtonCount>;

// Buttons appear only when both WS_CAPTION and WS_SYSMENU are set; either alone gives all zeros.
// With only one of the two box flags, the other slot gets state 3 instead of 0.
TEST(SkinFrameTest, TitleButtonStatesFollowTheStyle)
{
    struct Case {
        std::uint32_t style;
        States states;
    };
    const Case cases[] = {
        {WS_CAPTION, {0, 0, 0}},
        {WS_SYSMENU, {0, 0, 0}},
        {WS_CAPTION | WS_SYSMENU, {1, 0, 0}},
        {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, {1, 3, 1}},
        {WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, {1, 1, 3}},
        {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, {1, 1, 1}},
    };
    // The style is streamed in hex so a failure names the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(CSkinWndObject::TitleButtonStates(c.style), c.states) << std::hex << c.style;
}

TEST(SkinFrameTest, TitleButtonsLineUpFromTheRightAndDisabledOnesTakeNoRoom)
{
    // Each slot has its own picture size, so every box below can be traced. With a width of 200,
    // the first box ends at 192, which leaves an 8-pixel right margin. The next box ends flush at
    // 166, where the previous one starts, and the last at 142.
    const std::array<QSize, 3> cells{QSize(26, 20), QSize(24, 18), QSize(22, 16)};
    struct Case {
        States states;
        Boxes boxes;
    };
    // A slot in state 3 or 0 is left as an empty QRect and the later boxes shift right. For
    // {1,3,1} the third box starts at 166-22=144. For {0,1,1} the second box starts at
    // 200-8-24=168.
    const Case cases[] = {
        {{1, 1, 1}, {QRect(166, 0, 26, 20), QRect(142, 0, 24, 18), QRect(120, 0, 22, 16)}},
        {{1, 3, 1}, {QRect(166, 0, 26, 20), QRect(), QRect(144, 0, 22, 16)}},
        {{1, 0, 0}, {QRect(166, 0, 26, 20), QRect(), QRect()}},
        {{0, 1, 1}, {QRect(), QRect(168, 0, 24, 18), QRect(146, 0, 22, 16)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSkinWndObject::TitleButtonBoxes(200, c.states, cells), c.boxes);
    // The first and last slots are enabled but have empty sizes, so they get no box. The middle
    // one takes the rightmost place at 168.
    EXPECT_EQ(CSkinWndObject::TitleButtonBoxes(200, {1, 1, 1}, {QSize(), QSize(24, 18), QSize()}),
              (Boxes{QRect(), QRect(168, 0, 24, 18), QRect()}))
        << "a button without a picture is hidden";
    // State 3 maps to cell 3 whatever the flags. State 1 maps to cell 2, 1 or 0 depending on the
    // two flags.
    EXPECT_EQ(CSkinWndObject::TitleButtonCell(3, true, true), 3);
    EXPECT_EQ(CSkinWndObject::TitleButtonCell(1, true, true), 2);
    EXPECT_EQ(CSkinWndObject::TitleButtonCell(1, false, true), 1);
    EXPECT_EQ(CSkinWndObject::TitleButtonCell(1, false, false), 0);
}

TEST(SkinFrameTest, ResizeZonesTestCornersFirstThenEdges)
{
    // The window spans x 100..299 and y 100..199.
    const QRect window(100, 100, 200, 100);
    struct Case {
        QPoint point;
        Qt::Edges edges;
    };
    // The edge bands are four pixels wide: x 103 is on the left edge and 104 is not, while 297 and
    // y 103 and 197 are on their edges. Corners reach farther, so (290,110), ten pixels in from
    // the right and top, is still a corner. (300,200), one pixel past the bottom-right, also
    // counts.
    const Case cases[] = {
        {{105, 105}, Qt::LeftEdge | Qt::TopEdge},    {{290, 110}, Qt::RightEdge | Qt::TopEdge},
        {{110, 190}, Qt::LeftEdge | Qt::BottomEdge}, {{300, 200}, Qt::RightEdge | Qt::BottomEdge},
        {{103, 150}, Qt::LeftEdge},                  {{104, 150}, {}},
        {{297, 150}, Qt::RightEdge},                 {{200, 103}, Qt::TopEdge},
        {{200, 197}, Qt::BottomEdge},                {{200, 150}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSkinWndObject::ResizeEdges(window, c.point), c.edges) << c.point.x() << "," << c.point.y();
    // The top-left and bottom-right corners share the falling-diagonal cursor; top-right and
    // bottom-left use the rising one.
    EXPECT_EQ(CSkinWndObject::ResizeCursor(Qt::LeftEdge | Qt::TopEdge), Qt::SizeFDiagCursor);
    EXPECT_EQ(CSkinWndObject::ResizeCursor(Qt::LeftEdge | Qt::BottomEdge), Qt::SizeBDiagCursor);
    EXPECT_EQ(CSkinWndObject::ResizeCursor(Qt::TopEdge), Qt::SizeVerCursor);
}

// A dialog on the staged common skin, shown at a known place.
class SkinDialogTest : public ::testing::Test {
protected:
    // Loads the skin once for the whole suite, not once per test.
    static void SetUpTestSuite() { skin_testing::LoadStagedSkin(); }

    // The style is set before show so the frame is built for it. processEvents lets the show
    // complete before the test reads boxes or sends input.
    void Show(std::uint32_t style)
    {
        dialog_.SetWindowStyle(style);
        dialog_.setWindowTitle(QStringLiteral("标题"));
        dialog_.setGeometry(50, 60, 300, 200);
        dialog_.show();
        QApplication::processEvents();
    }
    // Button boxes are in dialog coordinates, so the centre can go straight into SendMouse.
    QPoint Centre(int button) const { return dialog_.ButtonBoxes()[button].center(); }

    CSkinDialog dialog_;
};

// Hover, press tracking and cancellation are checked in turn, and a full press and release on the
// close button comes last.
TEST_F(SkinDialogTest, SlidingOffAPressedButtonCancelsAndOntoAnotherPressesThat)
{
    Show(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    ASSERT_FALSE(dialog_.ButtonBoxes()[CSkinWndObject::CloseButton].isEmpty());
    using skin_testing::SendMouse;
    SendMouse(dialog_, QEvent::MouseMove, Centre(CSkinWndObject::CloseButton), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dialog_.HoverButton(), CSkinWndObject::CloseButton);
    // A synthetic Leave event stands in for the pointer leaving the window.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&dialog_, &leave);
    EXPECT_EQ(dialog_.HoverButton(), CSkinWndObject::NoButton) << "leaving clears the lit button";

    SendMouse(dialog_, QEvent::MouseButtonPress, Centre(CSkinWndObject::CloseButton));
    EXPECT_EQ(dialog_.PressedButton(), CSkinWndObject::CloseButton);
    // A pressed button moves to whichever button is under the pointer. Moving off all buttons
    // leaves none pressed.
    SendMouse(dialog_, QEvent::MouseMove, Centre(CSkinWndObject::MinimizeButton));
    EXPECT_EQ(dialog_.PressedButton(), CSkinWndObject::MinimizeButton);
    SendMouse(dialog_, QEvent::MouseMove, QPoint(100, 100));
    EXPECT_EQ(dialog_.PressedButton(), CSkinWndObject::NoButton);
    SendMouse(dialog_, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::NoButton);
    EXPECT_TRUE(dialog_.isVisible()) << "a cancelled press does nothing";

    SendMouse(dialog_, QEvent::MouseButtonPress, Centre(CSkinWndObject::CloseButton));
    SendMouse(dialog_, QEvent::MouseButtonRelease, Centre(CSkinWndObject::CloseButton), Qt::NoButton);
    EXPECT_FALSE(dialog_.isVisible());
}

// The drag moves by (20,10) from (50,60), so the expected position is (70,70). The restore
// geometry below keeps that position.
TEST_F(SkinDialogTest, DragsByTheBandOnlyAndDoubleClickMaximisesAndRestores)
{
    Show(WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX);
    using skin_testing::SendMouse;
    const int band = dialog_.CaptionHeight();
    ASSERT_GT(band, 0);
    // y = band - 1 is the last row of the caption band; the press at y = band on the next step is
    // the first row outside it.
    SendMouse(dialog_, QEvent::MouseButtonPress, QPoint(40, band - 1));
    SendMouse(dialog_, QEvent::MouseMove, QPoint(60, band + 9));
    SendMouse(dialog_, QEvent::MouseButtonRelease, QPoint(60, band + 9), Qt::NoButton);
    EXPECT_EQ(dialog_.pos(), QPoint(70, 70));

    SendMouse(dialog_, QEvent::MouseButtonPress, QPoint(40, band));
    SendMouse(dialog_, QEvent::MouseMove, QPoint(90, band + 30));
    SendMouse(dialog_, QEvent::MouseButtonRelease, QPoint(90, band + 30), Qt::NoButton);
    EXPECT_EQ(dialog_.pos(), QPoint(70, 70)) << "below the band nothing moves";

    // Double-clicking inside the band toggles between the work area and the size and place held
    // before maximising.
    SendMouse(dialog_, QEvent::MouseButtonDblClick, QPoint(40, 5));
    EXPECT_TRUE(dialog_.IsMaximized());
    EXPECT_EQ(dialog_.geometry(), CWindowTracker::WorkArea(dialog_));
    SendMouse(dialog_, QEvent::MouseButtonDblClick, QPoint(40, 5));
    EXPECT_FALSE(dialog_.IsMaximized());
    EXPECT_EQ(dialog_.geometry(), QRect(70, 70, 300, 200));
}

// A window whose least size the work area does not hold is maximised from the work area's
// top-left corner at that size, its title band on the screen, and restores.
TEST_F(SkinDialogTest, MaximisingAWindowWiderThanTheWorkAreaKeepsItsLeastWidthFromTheAreasCorner)
{
    Show(WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX);
    using skin_testing::SendMouse;
    // The test screen's work area is 800 by 800, so a minimum width of 900 cannot fit.
    ASSERT_EQ(CWindowTracker::WorkArea(dialog_), QRect(0, 0, 800, 800)) << "the test screen";
    dialog_.setMinimumSize(900, 120);
    const QRect normal = dialog_.geometry();
    SendMouse(dialog_, QEvent::MouseButtonDblClick, QPoint(40, 5));
    EXPECT_TRUE(dialog_.IsMaximized());
    // The width stays at the 900 minimum and the height fills the 800 of the work area, anchored
    // at (0,0).
    EXPECT_EQ(dialog_.geometry(), QRect(0, 0, 900, 800));
    SendMouse(dialog_, QEvent::MouseButtonDblClick, QPoint(40, 5));
    EXPECT_FALSE(dialog_.IsMaximized());
    EXPECT_EQ(dialog_.geometry(), normal);
}

// With only WS_SYSMENU there is no caption, so height is 0, every box is empty and a press at y 2
// does not drag.
TEST_F(SkinDialogTest, WithoutCaptionThereIsNoBandNoButtonsAndNoDrag)
{
    Show(WS_SYSMENU);
    EXPECT_EQ(dialog_.CaptionHeight(), 0);
    EXPECT_EQ(dialog_.ButtonBoxes(), Boxes{});
    skin_testing::SendMouse(dialog_, QEvent::MouseButtonPress, QPoint(40, 2));
    skin_testing::SendMouse(dialog_, QEvent::MouseMove, QPoint(80, 40));
    // The position is unchanged from the (50,60) that Show set.
    EXPECT_EQ(dialog_.pos(), QPoint(50, 60));
}

TEST_F(SkinDialogTest, ShapeLeavesOutTheMagentaCorners)
{
    // The region is switched on before Show so the mask is built when the dialog first appears.
    dialog_.SetUseRegion(true);
    Show(WS_CAPTION | WS_SYSMENU);
    const QRegion mask = dialog_.mask();
    ASSERT_FALSE(mask.isEmpty());
    for (const QPoint corner : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 199), QPoint(299, 199)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(mask.contains(QPoint(150, 100)));
    // (10,0) lies on the top row past the corner cut, so only the corner pixels themselves are
    // left out.
    EXPECT_TRUE(mask.contains(QPoint(10, 0)));
}

// The arguments are start rectangle, dragged edges, drag offset and minimum size.
TEST(WindowTrackerTest, ResizingKeepsTheOppositeEdgesAndTheMinimum)
{
    const QRect start(100, 100, 200, 100);
    // The right and bottom edges move by (10,20) and the top-left stays at (100,100).
    EXPECT_EQ(CWindowTracker::Resized(start, Qt::RightEdge | Qt::BottomEdge, {10, 20}, {}), QRect(100, 100, 210, 120));
    // The left and top edges move by (10,20), so the origin goes to (110,120). The right edge at
    // 299 and the bottom at 199 stay, which leaves a size of 190 by 80.
    EXPECT_EQ(CWindowTracker::Resized(start, Qt::LeftEdge | Qt::TopEdge, {10, 20}, {}), QRect(110, 120, 190, 80));
    // Dragging the left edge by 500 would give a width of -300, so the width is clamped to the 50
    // minimum. The left edge is set to 250 so the right edge still ends at 299.
    EXPECT_EQ(CWindowTracker::Resized(start, Qt::LeftEdge, {500, 0}, QSize(50, 50)), QRect(250, 100, 50, 100));
}

} // namespace
