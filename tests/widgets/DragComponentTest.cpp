/*
 * Checks the draggable panel. A press inside the band at the top of the panel takes the mouse
 * capture, and each later move places the panel by the pointer's offset from the grab point. A
 * release of any button ends the drag and frees the capture. The DragPanel fixture places a 200 x
 * 150 panel at (100, 100) and counts Moved and DragEnd reports addressed to that panel. Further
 * tests cover the band's limits, pointer moves outside the parent, hiding, disabling, unset
 * callbacks and the drawn outline.
 */
#include "widgets/CLE_DragComponent.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/widgets/WidgetTestBed.h"

using widgets_test::TableBed;

namespace {

// A 200 x 150 panel at (100, 100) on a 640 x 400 table.
class DragPanel : public testing::Test {
protected:
    DragPanel() : panel(new CLE_DragComponent(bed.root))
    {
        panel->set_geometry(CL_Rect(100, 100, 300, 250));
        // Each count rises only when the callback is handed this very panel.
        panel->FuncMoved().set([this](CLE_DragComponent* moved) { movedCount += moved == panel; });
        panel->FuncDragEnd().set([this](CLE_DragComponent* ended) { endedCount += ended == panel; });
    }

    CL_Point TopLeft() const { return panel->get_geometry().get_top_left(); }
    CL_GUIComponent* Capture() const { return bed.manager.get_capture_component(); }

    TableBed bed;
    CLE_DragComponent* panel;
    int movedCount = 0;
    int endedCount = 0;
};

} // namespace

struct BandCase {
    int bandHeight;
    int pressY;  // in the panel
    bool drags;
};

void PrintTo(const BandCase& value, std::ostream* os)
{
    *os << "band " << value.bandHeight << ", press at " << value.pressY;
}

class DragBand : public testing::TestWithParam<BandCase> {};

TEST_P(DragBand, StartsTheDragOnlyInsideTheBand)
{
    TableBed bed;
    auto* panel = new CLE_DragComponent(bed.root);
    panel->set_geometry(CL_Rect(100, 100, 300, 250));
    // A case equal to the default skips the setter, so the default band is exercised as well.
    if (GetParam().bandHeight != CLE_DragComponent::DefaultDragAreaHeight)
        panel->SetDragAreaHeight(GetParam().bandHeight);
    bed.Press(150, 100 + GetParam().pressY);
    bed.Move(160, 100 + GetParam().pressY + 5);
    // A drag moves the panel by the pointer's (10, 5), from (100, 100) to (110, 105). Cases 30/30
    // and 50/50 drag while 31 and 51 do not, so the band's bottom row belongs to the band.
    EXPECT_EQ(panel->get_geometry().get_top_left(), GetParam().drags ? CL_Point(110, 105) : CL_Point(100, 100));
    EXPECT_EQ(bed.manager.get_capture_component(), GetParam().drags ? panel : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bands, DragBand, testing::Values(
    BandCase{30, 0, true}, BandCase{30, 30, true}, BandCase{30, 31, false},
    BandCase{50, 50, true}, BandCase{50, 51, false}));

TEST_F(DragPanel, MovesByThePointerAndEndsOnRelease)
{
    bed.Press(150, 110);
    EXPECT_EQ(Capture(), panel);
    bed.Move(160, 130);
    // The pointer is (10, 20) from the grab point (150, 110), so the top left is (110, 120). Going
    // back to the grab point restores (100, 100).
    EXPECT_EQ(TopLeft(), CL_Point(110, 120));
    bed.Move(150, 110);
    EXPECT_EQ(TopLeft(), CL_Point(100, 100));
    EXPECT_EQ(movedCount, 2);
    bed.Release(150, 110, CL_MOUSE_RIGHT);  // any button's release ends it
    EXPECT_EQ(endedCount, 1);
    EXPECT_EQ(Capture(), nullptr);
    bed.Move(170, 110);
    EXPECT_EQ(TopLeft(), CL_Point(100, 100));
}

TEST_F(DragPanel, PointerOutsideTheParentLeavesThePanelWhereItWas)
{
    bed.Press(150, 110);
    bed.Move(170, 110);
    ASSERT_EQ(TopLeft(), CL_Point(120, 100));
    // Moves outside the parent are ignored rather than clamped, and movedCount stays 1.
    bed.Move(700, 110);  // beyond the table
    bed.Move(170, -5);
    EXPECT_EQ(TopLeft(), CL_Point(120, 100));
    EXPECT_EQ(movedCount, 1);
    // The offset from the grab point is (30, 10), so the panel goes to (130, 110).
    bed.Move(180, 120);  // back again: relative to the first grab point
    EXPECT_EQ(TopLeft(), CL_Point(130, 110));
}

// Hiding keeps the capture until the next pointer message releases it. After that, moves neither
// drag nor report, even once the panel is shown again.
TEST_F(DragPanel, HidingEndsTheDragAndTheNextMessageFreesTheCapture)
{
    bed.Press(150, 110);
    panel->set_visible(false);
    EXPECT_EQ(Capture(), panel);
    bed.Move(170, 120);
    EXPECT_EQ(Capture(), nullptr);
    panel->set_visible(true);
    bed.Move(180, 130);
    EXPECT_EQ(TopLeft(), CL_Point(100, 100));
    EXPECT_EQ(movedCount, 0);
    EXPECT_EQ(endedCount, 0);
}

TEST_F(DragPanel, DisabledPanelsDoNotDrag)
{
    panel->set_enabled(false);
    bed.Press(150, 110);
    bed.Move(170, 120);
    EXPECT_EQ(TopLeft(), CL_Point(100, 100));
    EXPECT_EQ(Capture(), nullptr);
}

TEST(DragPanelCallbacks, UnsetCallbacksAreIgnored)
{
    TableBed bed;
    auto* panel = new CLE_DragComponent(bed.root);
    panel->set_geometry(CL_Rect(0, 0, 100, 100));
    // The panel's type name is "DrawComponent".
    EXPECT_EQ(panel->get_type_name(), "DrawComponent");
    bed.Press(10, 10);
    bed.Move(20, 20);
    bed.Release(20, 20);
    // With no callbacks set, the drag by (10, 10) still moves the panel.
    EXPECT_EQ(panel->get_geometry(), CL_Rect(10, 10, 110, 110));
    // A 100 x 100 panel centred on (320, 200) has its top left at (270, 150).
    panel->CenterAt(320, 200);
    EXPECT_EQ(panel->get_geometry(), CL_Rect(270, 150, 370, 250));
}

// Grey appears on the left edge (x 10), the top edge (y 10) and a line at y 40, 30 below the top.
// It does not appear at y 41 or inside the panel.
TEST(DragPanelLook, GreyOutlineAndBandLine)
{
    TableBed bed;
    auto* panel = new CLE_DragComponent(bed.root);
    panel->set_geometry(CL_Rect(10, 10, 110, 110));
    const QRgb grey = qRgb(128, 128, 128);
    EXPECT_EQ(bed.Pixel(10, 50), grey);
    EXPECT_EQ(bed.Pixel(60, 10), grey);
    EXPECT_EQ(bed.Pixel(60, 40), grey);
    EXPECT_NE(bed.Pixel(60, 41), grey);
    EXPECT_NE(bed.Pixel(60, 60), grey);
}
